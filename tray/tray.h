#pragma once
// The tray the player carries: picked-up gems fly onto it and are laid in rings (TrayStack), it
// holds Capacity gems between two visits to the shop, tints its rope and body by load and shows
// a sign when nearly full. Upgrades raise the capacity through 27 levels and widen the model
// twice. The header names no renderer types, so physics code may include it (the renderer's and
// the physics' boxes share a name). Its record (the upgrade level and the pose of the two side
// bones) outlives a change of level.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "links/gem_links.h"
#include "persistence/save_able.h"
#include "platform/anim/curve.h"
#include "platform/anim/gradient.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "tray/tray_capacity.h"
#include "tray/tray_stack.h"

namespace rf {

class Camera;
class Gem;
class MeshRenderer;

class Tray : public ComponentImpl<Tray, Behaviour>,
             public ISaveAble,
             public TrayStack,
             public IGemTray {
public:
    float Capacity = float(kTrayCapacity[0]);
    float collected_gem_count = 0.0f;

    // Set in the scene.
    float MoveSpeed = 20.0f;
    Ref<Transform> center;
    float deltaHeight_bone = 0.1f;
    Ref<Transform> bone_1;
    Ref<Transform> bone_2;
    Ref<GameObject> max_sprite;
    AnimationCurve curve_y;
    AnimationCurve curve_z;
    Gradient overweight_color_rope;
    Gradient overweight_color;
    // The rope holder's renderer: its first material is the rope, its second the tray.
    Ref<MeshRenderer> s_rend;
    float delta_scale_x = 0.15f;
    Ref<GameObject> Upgrade_particle;

    Ref<Camera> MainCamera;
    std::map<int, int> UpgrdLvl_Capacity = makeCapacityTable();
    std::int32_t upgrade_lvl = 0;
    std::vector<int> UpgrdModelLevels = {4, 11};
    std::string _id = "tray";

    void awake() override;
    void start() override;
    void update() override;
    void visitRefs(RefVisitor& v) override;

    bool CanStackGem() const override { return collected_gem_count < Capacity; }
    Vec3 gemTrayPosition() const override;
    // Counts the gem and sends it to its place; the caller has asked CanStackGem first.
    void StackGem(Gem& gem);
    void ResetTray();
    void CheckRopeOverweightMaterial();
    void Upgrade();
    std::int32_t GetUpgrdLevel() const { return upgrade_lvl; }
    Routine MoveToStackPos(Ref<GameObject> obj, Vec3 targetLocPos);

    std::string ID() const override { return _id; }
    void SaveVariables() override;
    // Restores what parses: a level outside the table comes back clamped into it, a level that
    // is no number as level 0, a bone position that is no vector stays as the scene set it. Each
    // repair is logged. False when the record has no level at all.
    bool LoadVariables(const SaveData& saved_data) override;

private:
    void save(const Vec3& bone1, const Vec3& bone2);
};

}  // namespace rf
