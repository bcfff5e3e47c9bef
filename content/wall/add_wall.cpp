#include "content/wall/add_wall.h"

#include "content/wall/wall_templates.h"
#include "wall/dynamite.h"
#include "wall/enviorment_manager.h"
#include "wall/rock.h"

namespace rf::content {

EnviormentManager& addWall(Scene& scene, const WallLevelData& data) {
    const WallTemplates t = buildWallTemplates(scene, data);
    GameObject& holder = scene.createObject("rock_holder");
    GameObject& start = scene.createObject("start_point");
    start.transform().setPosition(data.startPoint);

    // Inactive while its fields are set, so that its creation call sees them all even when the
    // scene is not being built.
    GameObject& object = scene.createObject("enviorment_manager");
    object.setActive(false);
    EnviormentManager& wall = object.addComponent<EnviormentManager>();
    wall.HitEffect = t.hitEffect;
    wall.PointCell = t.pointCell;
    wall.Holder = &holder;
    wall.StartPoint = &start.transform();
    wall.RocksCount = data.rocksCount;
    wall.DynamiteCount = data.dynamiteCount;
    wall.Rows = data.rows;
    wall.Cols = data.cols;
    for (Rock* r : t.rocks) wall.Rocks.push_back(r);
    for (Rock* r : t.additionalRocks) wall.AdditionalRocks.push_back(r);
    for (Dynamite* d : t.charges) wall.Dynamites.push_back(d);
    for (GameObject* d : t.detonators) wall.dyn_detonator_holders.push_back(d);
    wall.level_1_mat = t.materials[0];
    wall.level_2_mat = t.materials[1];
    wall.level_3_mat = t.materials[2];
    wall.level_4_mat = t.materials[3];
    wall.level_5_mat = t.materials[4];
    wall.level_6_mat = t.materials[5];
    wall.level_7_mat = t.materials[6];
    wall.DifficultyChances = [chances = data.difficultyChances] { return chances; };
    object.setActive(true);
    return wall;
}

}  // namespace rf::content
