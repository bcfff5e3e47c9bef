#pragma once
// The game camera. After each frame's updates it eases towards the followed character at an
// offset, the offset being subtracted: a positive z stands the camera back from the wall. Three
// views, each an offset and a rotation: on the ground, on the wall, at the upgrade tent. On the
// wall the camera pulls back while the player keeps pushing the stick for longer than
// `zoomDelay`, in proportion to the push, and comes back in when the climber stops. The lens
// sits on a child object and fits the views, made for the 9:16 reference screen, to the shape
// of the screen it draws on (view_fit.h). Off the wall the view moves, and draws back if it
// must, so that the character stays whole on the screen, where a landscape screen's closer look
// would cut his legs, above the upgrade panel in the tent (`tentViewPanel`), and so do the
// signs he must read there (`framedSigns`), where a narrow screen would cut them at its side
// edges. In the leap out of a level the camera lags behind him, so the leap is seen, but no
// further than keeps him and his tray whole on the screen, under the HUD's widgets hung from the
// top of the screen wherever they are above him: left to its lag, it lost him under the top bar
// on a phone and out of the top of a landscape window.
#include <optional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/transform.h"
#include "platform/physics/bounds.h"
#include "platform/render/aabb.h"
#include "platform/render/camera.h"
#include "platform/tween/tween.h"
#include "player/player_links.h"
#include "tray/climber_link.h"

namespace rf {

class Collider;
class ReadableSign;
class RectTransform;
class UiCanvas;

// A sign the ground and tent views keep whole on the screen while the character is inside
// `zone`: the shop's name while he sells there.
struct FramedSign {
    Ref<ReadableSign> sign;
    Ref<Collider> zone;
};

// A screen widget of `canvas` the tent view keeps the character above while it is shown: the
// upgrade panel.
struct CanvasPanel {
    Ref<UiCanvas> canvas;
    Ref<RectTransform> panel;
};

class CameraController : public ComponentImpl<CameraController, Behaviour>, public IPlayerCamera {
public:
    static inline Ref<CameraController> instance;

    // Set in the scene.
    Ref<Transform> FollowTarget;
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

    // The tent view is the one in force: scenery between the lens and the character there may
    // step aside.
    bool viewAtUpgrade() const { return atUpgrade_; }

    // The character read through the climber interface: `player` of the scene.
    IClimber* player() const { return player_.get(); }

private:
    void fitLens();
    // The lowest height of the wall view that keeps the screen's bottom edge within
    // `wallViewGroundReach` of the climber on the ground (y 0).
    float wallViewFloor() const;
    // `desired`, the rig's position this frame, moved so that the character and the framed
    // signs whose zone holds him are whole on the lens's screen; in the leap, the character and
    // his tray as drawn, under the HUD's top widgets.
    Vec3 inSight(const Vec3& desired) const;
    // The world box of what the leap keeps whole: the meshes of the character and of his tray.
    Aabb leapingHeroBounds() const;
    // The lowest bottom edge, -1 at the bottom to 1 at the top of the screen, of the widgets hung
    // from the screen's top edge that stand over `hero`'s column on the lens's screen; none where
    // none does.
    std::optional<float> hudCeilingOver(const Aabb& hero) const;
    // The top of the shown tent view panel on the screen, -1 at the bottom to 1 at the top.
    std::optional<float> tentViewPanelTop() const;
    void changeView(const Vec3& offset, float offsetSeconds, const Vec3& rotation);

    ClimberRef player_;
    std::vector<Ref<GameObject>> leapingHero_;
    // The view change under way; a new one replaces it, so that a longer tween of an older view
    // cannot finish after the new one and leave the camera at the old offset.
    Tween offsetTween_;
    Tween rotationTween_;
    bool atUpgrade_ = false;
    bool jumping_ = false;
};

}  // namespace rf
