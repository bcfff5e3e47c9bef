#pragma once
// How the player carries the tray. On the ground the tray rides on a holder on the player's
// back; on the wall it comes off, hangs at a fixed offset below the climber on its rope, sways
// as the climber moves up or down, and tilts its base bone by its angle to the rock in front.
// The player switches between the two with HangFromPlayersback and AttachToPlayersback. Lives on
// the tray's object, beside the Tray that stacks the gems.
#include <functional>
#include <optional>

#include "links/climber_link.h"
#include "links/game_layers.h"
#include "links/player_links.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/physics/layer_mask.h"
#include "platform/tween/tween.h"

namespace rf {

class TrayCarrier : public ComponentImpl<TrayCarrier, Behaviour>, public ITrayCarrying {
public:
    // Set in the scene.
    Ref<GameObject> trayHolder;
    Ref<GameObject> RopesHolder;
    Vec3 offset_OnGround{0.0f};
    // The hanging tray's world position is the player's minus this.
    Vec3 offset_OnWall{0.0f, 1.5f, 0.5f};
    Ref<Transform> bone_1;
    Ref<Transform> bone_2;
    Ref<Transform> center;
    float delta_y_offset = 0.1f;
    Ref<Transform> base_bone;
    Ref<Transform> castPos;
    LayerBits breakable = LayerMask::bit(GameLayer::kBreakable);

    // Taken before the first frame.
    Ref<Transform> player_t;
    Vec3 currentOffset{0.0f};
    float current_y_tray = 0.0f;

    bool OnWall = false;
    bool restored_offset = true;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void visitRefs(RefVisitor& v) override;

    void AttachToPlayersback() override;
    void SetPosPlayer_OnGround();
    void HangFromPlayersback() override;
    void SetPosPlayer_OnWall();

    // The tilt of the base bone, in degrees about x, for a probe from `probe` that met the rock
    // at `hit` (none: no rock in front).
    static float tiltTowards(const Vec3& probe, const Vec3& baseBone, const Vec3* hit);

private:
    void follow();
    void sway();
    void swayTo(float localY, float duration, bool elastic);
    void tilt();

    // A change between the back and the rope under way: the tray eases from where it was
    // when the change began (its offset from the climber and its world rotation) to the rope's
    // offset, unturned, or onto the holder as it is now, by the share of the way covered.
    struct ModeChange {
        enum class Towards { Rope, Holder } towards;
        Vec3 from;
        Quat turn;
        float share;
    };
    void changeMode(ModeChange::Towards towards, float duration, std::function<void()> done);
    // Hanging, or on the way between the back and the rope: placed by the climber each step
    // and frame. Left where it came off on the way to the rope, it lay on the ground metres
    // behind a climber that the walk onto the wall had carried on.
    bool following() const;

    ClimberRef climber_;
    // The offset tween of the mode change under way; a new change replaces it, so that a late
    // completion of the old one cannot undo the new mode.
    Tween modeTween_;
    std::optional<ModeChange> change_;
};

}  // namespace rf
