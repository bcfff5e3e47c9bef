#pragma once
// The game camera. After each frame's updates it eases towards the followed character at an
// offset, the offset being subtracted: a positive z stands the camera back from the wall. Its
// eases close their share of the gap per elapsed time, the shares given for a frame at 60 frames
// a second, so that a phone running slower sees the same follow instead of a longer lag. Three
// views, each an offset and a rotation: on the ground, on the wall, at the upgrade tent. On the
// wall the camera pulls back while the player keeps pushing the stick for longer than
// `zoomDelay`, in proportion to the push, and comes back in when the climber stops. The lens
// sits on a child object and fits the views, made for the 9:16 reference screen, to the shape
// of the screen it draws on (view_fit.h). Off the wall the view moves, and draws back if it
// must, so that the character stays whole on the screen, where a landscape screen's closer look
// would cut his legs, above the upgrade panel in the tent (`tentViewPanel`), and so do the
// signs he must read there (`framedSigns`), where a narrow screen would cut them at its side
// edges; the follow's lag eats into the room kept around them, never past the screen's edge. In
// the leap out of a level the camera lags behind him, so the leap is seen, but no
// further than keeps him and his tray whole on the screen, under the HUD's widgets hung from the
// top of the screen wherever they are above him: left to its lag, it lost him under the top bar
// on a phone and out of the top of a landscape window.
#include <optional>
#include <vector>

#include "links/climber_link.h"
#include "links/player_links.h"
#include "platform/core/behaviour.h"
#include "platform/core/transform.h"
#include "platform/physics/bounds.h"
#include "platform/render/aabb.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"

namespace rf {

class Collider;
class ReadableSign;
class RectTransform;
class UiCanvas;

// A sign the ground and tent views keep whole on the screen while the character is inside
// `zone`: the shop's name while he sells there. Within `reach` of the zone on the ground the view
// comes round to it step by step as he nears, so that it is whole by the time he is in.
struct FramedSign {
    Ref<ReadableSign> sign;
    Ref<Collider> zone;
    float reach = 0.0f;

    // How far the view has come round to the sign with the character at `p`: 0 from `reach` of
    // the zone on, 1 inside it.
    float approach(const Bounds& zoneBounds, const Vec3& p) const {
        const Vec3 out = glm::max(glm::abs(p - zoneBounds.center) - zoneBounds.extents, Vec3(0.0f));
        if (out.y > 0.0f) return 0.0f;
        const float away = glm::length(Vec2(out.x, out.z));
        if (away <= 0.0f) return 1.0f;
        return reach > 0.0f ? std::max(0.0f, 1.0f - away / reach) : 0.0f;
    }
};

// A screen widget of `canvas` the tent view keeps the character above while it is shown: the
// upgrade panel.
struct CanvasPanel {
    Ref<UiCanvas> canvas;
    Ref<RectTransform> panel;
};

// Where on the lens's screen the character is kept, in viewport units from -1 to 1 (x to the
// right, y up): the whole screen unless something stands on part of it.
struct ScreenRoom {
    float left = -1.0f;
    float right = 1.0f;
    float bottom = -1.0f;
    float top = 1.0f;
};

class CameraController : public ComponentImpl<CameraController, Behaviour>, public IPlayerCamera {
public:
    static inline Ref<CameraController> instance;

    // Set in the scene.
    Ref<Transform> FollowTarget;
    // The share of the gap to the followed point closed each frame at 60 frames a second; other
    // frame rates close the share that keeps the same curve in time.
    float smoothSpeed = 0.125f;
    bool followPlayer = true;
    Vec3 offset_OnWall{0.0f, -2.0f, 10.0f};
    Vec3 offset_OnGround{0.0f, -8.0f, 12.0f};
    Vec3 offset_AtUpgrdZone{-2.0f, -4.0f, 8.0f};
    Vec3 startRot{10.0f, 0.0f, 0.0f};
    Vec3 rotation_on_ground{30.0f, 0.0f, 0.0f};
    float zoomDelay = 1.0f;
    Ref<Camera> lens;
    float referenceFieldOfView = 55.0f;
    // How much ground, in front of the climber, the wall view shows at most under the wall: a
    // climber low on the wall would otherwise leave the bottom of a tall screen to flat ground.
    // Zero or less: no limit.
    float wallViewGroundReach = 0.0f;
    std::vector<FramedSign> framedSigns;
    CanvasPanel tentViewPanel;
    // The character's box about the followed point, the tool in his hand included.
    Bounds followedBounds{Vec3(0.0f, 0.1f, 0.0f), Vec3(0.7f, 1.1f, 0.0f)};

    Vec3 currentOffset{0.0f};
    bool OnWall = false;
    float timer = 0.0f;

    void awake() override;
    void start() override;
    void lateUpdate() override;
    void visitRefs(RefVisitor& v) override;

    void LookAtPlayer_OnGround() override;
    void LookAtPlayer_OnWall() override;
    void LookAtPlayer_AtUpgrade() override;
    // The miner leaves the level upwards: the camera drops under him and looks up, following
    // closer than usual, so the jump is seen to its end instead of leaving the frame.
    void LookAtPlayer_Jumping() override;
    Vec3 offset_Jumping{0.0f, 3.0f, 12.0f};
    Vec3 rotation_jumping{-30.0f, 0.0f, 0.0f};
    float jumpSmoothSpeed = 0.3f;
    bool jumping() const { return jumping_; }

    // Shakes the lens about its place on the rig: `units` at once, easing out to nothing over
    // `seconds`, on the game's clock at any frame rate; a new shake replaces one under way.
    void shake(float units, float seconds);
    bool shaking() const { return shakeAge_ >= 0.0f; }

    // While set, every view keeps the character (and the signs it frames) inside `room`: the
    // level's end keeps him off its banner. Set again each frame it holds.
    void keepInside(const std::optional<ScreenRoom>& room) { keptInside_ = room; }
    const std::optional<ScreenRoom>& keptInside() const { return keptInside_; }

    // The tent view is the one in force: scenery between the lens and the character there may
    // step aside.
    bool viewAtUpgrade() const { return atUpgrade_; }

    // The character read through the climber interface: `player` of the scene.
    IClimber* player() const { return player_.get(); }

private:
    void fitLens();
    // The lens back at its place, then moved by the shake under way this frame.
    void shakeLens(float dt);
    // The lowest height of the wall view that keeps the screen's bottom edge within
    // `wallViewGroundReach` of the climber on the ground (y 0).
    float wallViewFloor() const;
    // `desired`, the rig's position this frame, moved so that the character and the framed
    // signs he has come to (`approach` of at least `signsFrom`; none above 1) are whole on the
    // lens's screen, `margin` (a share of half the screen) clear of its edges. The character is
    // `drawn`, the world box of what he draws, or where that is not valid his `followedBounds`;
    // in the leap he stays under the HUD's top widgets as well.
    Vec3 inSight(const Vec3& desired, float margin, const Aabb& drawn, float signsFrom) const;
    // Where the ground and tent views aim: at `desired` moved to keep him whole, and as he
    // nears a framed sign, that far round towards keeping it whole beside him.
    Vec3 aimOffTheWall(const Vec3& desired) const;
    // The world box of the shown meshes of `parts`.
    static Aabb drawnBounds(const std::vector<Ref<GameObject>>& parts);
    // The lowest bottom edge, -1 at the bottom to 1 at the top of the screen, of the widgets hung
    // from the screen's top edge that stand over `hero`'s column on the lens's screen; none where
    // none does.
    std::optional<float> hudCeilingOver(const Aabb& hero) const;
    // The top of the shown tent view panel on the screen, -1 at the bottom to 1 at the top.
    std::optional<float> tentViewPanelTop() const;
    void changeView(const Vec3& offset, float offsetSeconds, const Vec3& rotation);

    ClimberRef player_;
    // What the leap keeps whole (the character and his tray), and the character alone.
    std::vector<Ref<GameObject>> leapingHero_;
    std::vector<Ref<GameObject>> miner_;
    // The view change under way; a new one replaces it, so that a longer tween of an older view
    // cannot finish after the new one and leave the camera at the old offset.
    Tween offsetTween_;
    Tween rotationTween_;
    bool atUpgrade_ = false;
    bool jumping_ = false;
    std::optional<ScreenRoom> keptInside_;
    Vec3 lensRest_{0.0f};
    float shakeUnits_ = 0.0f;
    float shakeSeconds_ = 0.0f;
    float shakeAge_ = -1.0f;
};

}  // namespace rf
