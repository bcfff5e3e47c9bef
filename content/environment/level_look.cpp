#include "content/environment/level_look.h"

#include "platform/core/color_json.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_world.h"
#include "platform/render/texture.h"

namespace rf::content {

namespace {

void read(const nlohmann::json& j, const char* key, Color& out) {
    if (j.contains(key)) out = j.at(key).get<Color>();
}
template <class T>
void read(const nlohmann::json& j, const char* key, T& out) {
    if (j.contains(key)) out = j.at(key).get<T>();
}

GameObject& addMesh(Scene& scene, const char* name, Mesh mesh, std::shared_ptr<Material> material,
                    const Vec3& position, Transform* parent, bool shadows = true) {
    GameObject& o = scene.createObject(name, parent);
    o.transform().setLocalPosition(position);
    o.addComponent<MeshRenderer>(share(std::move(mesh)), std::move(material)).castShadows = shadows;
    return o;
}

// The backdrop is scenery, not gameplay: it draws from its own generator so that a level's
// wall and gems stay the same for a seed whatever the backdrop does.
void addBackdrop(Scene& scene, const LevelLook& look, float wallCenterX, float wallWidth) {
    Random rng(0x5eed0f + std::uint64_t(look.treeCount));
    GameObject& root = scene.createObject("Backdrop");
    auto hills = Material::lit(look.hills, "hills");
    auto farHills = Material::lit(look.farHills, "far hills");
    for (int i = 0; i < 9; ++i) {
        const float x = wallCenterX + (float(i) - 4.0f) * 11.0f + rng.range(-2.0f, 2.0f);
        const float h = look.hillHeight * rng.range(0.6f, 1.3f);
        Mesh m = look.peaks ? makePrism(5, rng.range(5.0f, 8.0f), h)
                            : makeSphere(1, rng.range(6.0f, 9.0f));
        GameObject& hill =
            addMesh(scene, "Hill", std::move(m), i % 2 ? hills : farHills,
                    Vec3(x, look.peaks ? h * 0.5f - 0.5f : -2.5f, 26.0f + rng.range(0.0f, 14.0f)),
                    &root.transform(), false);
        hill.transform().setLocalEulerAngles(Vec3(0, rng.range(0.0f, 360.0f), 0));
        if (!look.peaks) hill.transform().setLocalScale(Vec3(1.4f, h / 8.0f, 1.0f));
    }
    auto leaves = Material::lit(look.trees, "leaves");
    auto trunk = Material::lit(look.trunks, "trunk");
    for (int i = 0; i < look.treeCount; ++i) {
        // Trees stand to the sides of the wall and behind it, never in front of the play area.
        const bool left = i % 2 == 0;
        const float side = wallWidth * 0.5f + rng.range(8.0f, 22.0f);
        const float x = wallCenterX + (left ? -side : side);
        const float z = rng.range(-2.0f, 18.0f);
        const float s = rng.range(0.8f, 1.5f);
        GameObject& tree = scene.createObject("Tree", &root.transform());
        tree.transform().setLocalPosition(Vec3(x, 0, z));
        tree.transform().setLocalScale(Vec3(s));
        addMesh(scene, "Trunk", makeCylinder(6, 0.22f, 1.2f), trunk, Vec3(0, 0.6f, 0),
                &tree.transform());
        addMesh(scene, "Crown", makePrism(7, 1.1f, 2.6f), leaves, Vec3(0, 2.4f, 0),
                &tree.transform());
    }
}

}  // namespace

LevelLook parseLevelLook(const nlohmann::json& j) {
    LevelLook look;
    if (!j.is_object()) return look;
    read(j, "sky_top", look.skyTop);
    read(j, "sky_horizon", look.skyHorizon);
    read(j, "fog", look.fog);
    read(j, "ground", look.ground);
    read(j, "path", look.path);
    read(j, "hills", look.hills);
    read(j, "far_hills", look.farHills);
    read(j, "trees", look.trees);
    read(j, "trunks", look.trunks);
    read(j, "sun", look.sun);
    read(j, "sun_intensity", look.sunIntensity);
    read(j, "tree_count", look.treeCount);
    read(j, "hill_height", look.hillHeight);
    read(j, "peaks", look.peaks);
    return look;
}

GameObject& addEnvironment(Scene& scene, const LevelLook& look, float wallCenterX,
                           float wallWidth) {
    Environment& env = scene.service<RenderWorld>().environment;
    env.skyTop = look.skyTop;
    env.skyHorizon = look.skyHorizon;
    env.fogColor = look.fog;
    env.skyGround = look.ground;
    env.fogStart = 30.0f;
    env.fogEnd = 110.0f;

    GameObject& sun = scene.createObject("Sun");
    sun.transform().setEulerAngles(Vec3(50.0f, -35.0f, 0.0f));
    Light& light = sun.addComponent<Light>();
    light.color = look.sun;
    light.intensity = look.sunIntensity;

    GameObject& ground =
        addMesh(scene, "Ground", makePlane(Vec2(160.0f, 120.0f), 24),
                Material::lit(look.ground, "ground"), Vec3(wallCenterX, 0, 0), nullptr, false);
    auto path = Material::lit(look.path, "path");
    path->texture = textures::rockNoise();
    addMesh(scene, "Path", makeBox(BoxShape{Vec3(wallWidth + 24.0f, 0.1f, 3.6f), 0.04f}), path,
            Vec3(wallCenterX, 0.02f, -2.4f), nullptr, false);
    addBackdrop(scene, look, wallCenterX, wallWidth);
    return ground;
}

}  // namespace rf::content
