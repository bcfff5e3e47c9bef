#include "camera/camera_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "camera/leaping_hero.h"
#include "camera/readable_sign.h"
#include "camera/view_fit.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_canvas.h"

namespace rf {

namespace {

constexpr float kPullBackPerPush = 5.0f;  // units of z at full stick
constexpr float kPushForFullRate = 3.0f;  // the stick value that would close the gap at once
constexpr float kReturnRate = 0.1f;       // share of the gap closed per frame when stopped
// The frame rate at which the shares above, and the scene's follow speeds, are each frame's.
constexpr float kShareFrameRate = 60.0f;
// What the framing keeps clear of the screen's edges, as a share of half the screen: where the
// view aims, and what the follow's lag may eat into at most.
constexpr float kEdgeMargin = 0.1f;
constexpr float kHoldMargin = 0.02f;

// The moves of the eye along one of the screen's axes that keep every point given in sight. A
// point at depth d is in sight while it lies at most d * above ahead of the view's axis and
// d * below behind it; a draw back by b widens each point's range of moves by as much.
struct AxisRoom {
    Vec3 axis;
    float above;  // tangents of the field's edges either side of the axis
    float below;
    float low = -std::numeric_limits<float>::infinity();
    float high = std::numeric_limits<float>::infinity();

    void keep(const Vec3& offset, float depth) {
        const float along = glm::dot(offset, axis);
        low = std::max(low, along - depth * above);
        high = std::min(high, along + depth * below);
    }
    // The least draw back that leaves room for them all.
    float drawBack() const {
        const float room = above + below;
        return room > 0.0f ? (low - high) / room : 0.0f;
    }
    // The smallest move that keeps them all in sight once drawn back by `back`.
    float move(float back) const {
        const float lo = low - back * above;
        const float hi = high + back * below;
        return lo < hi ? std::clamp(0.0f, lo, hi) : (lo + hi) * 0.5f;
    }
};

// The share of a gap closed over a frame of `seconds` by a follow that closes `perFrame` of it in
// each frame at the share's frame rate: slow frames close more each, so the camera keeps the
// same lag in time at any frame rate, where a fixed share per frame let a game at 13 frames a
// second walk the miner out of the frame.
float shareOver(float perFrame, float seconds) {
    const float share = std::clamp(perFrame, 0.0f, 1.0f);
    if (share >= 1.0f) return 1.0f;
    return -std::expm1(std::log1p(-share) * seconds * kShareFrameRate);
}

}  // namespace

void CameraController::visitRefs(RefVisitor& v) {
    v(FollowTarget);
    v(lens);
    for (FramedSign& framed : framedSigns) {
        v(framed.sign);
        v(framed.zone);
    }
    v(tentViewPanel.canvas);
    v(tentViewPanel.panel);
    player_.visit(v);
    v(leapingHero_);
    v(miner_);
}

void CameraController::awake() {
    instance = this;
}

void CameraController::start() {
    player_ = ClimberRef(findClimber(gameObject().scene()));
    Transform* target = FollowTarget.get();
    leapingHero_ = leapingHeroParts(gameObject().scene(), target ? &target->gameObject() : nullptr);
    miner_.assign(leapingHero_.begin(), leapingHero_.begin() + (target ? 1 : 0));
    if (const Camera* camera = lens.get(); camera && &camera->transform() != &transform())
        lensRest_ = camera->transform().localPosition();
    currentOffset = offset_OnGround;
    LookAtPlayer_OnGround();
    timer = zoomDelay;
}

void CameraController::lateUpdate() {
    const float dt = Time::deltaTime();
    shakeLens(dt);
    fitLens();
    if (!followPlayer) return;
    Transform& self = transform();
    if (const Transform* target = FollowTarget.get()) {
        Vec3 desired = target->position() - currentOffset;
        if (OnWall && wallViewGroundReach > 0.0f) desired.y = std::max(desired.y, wallViewFloor());
        // On the wall the view aims at him alone, unless it must make room for him.
        if ((!OnWall || keptInside_) && !jumping_) desired = aimOffTheWall(desired);
        const Vec3 p = self.position();
        const float follow = jumping_ ? jumpSmoothSpeed : smoothSpeed;
        const Vec3 eased = p + (desired - p) * shareOver(follow, dt);
        // The leap's lag is what shows it; the framing bounds it where it eases. Elsewhere the
        // lag only holds him whole on the screen: a fast walk, a turn of the view or a slow
        // frame carried him past the edge before the follow caught up.
        self.setPosition(jumping_ ? inSight(eased, kEdgeMargin, drawnBounds(leapingHero_), 2.0f)
                                  : inSight(eased, kHoldMargin, drawnBounds(miner_), 1.0f));
    }
    const IClimber* climber = player();
    if (climber && climber->IsMovingOnWall() && OnWall) {
        if (timer <= 0.0f) {
            const float m = std::abs(climber->GetCurrentMoveVector());
            const Vec3 target = offset_OnWall + Vec3(0.0f, 0.0f, m * kPullBackPerPush);
            currentOffset += (target - currentOffset) * shareOver(m / kPushForFullRate, dt);
        } else if (timer <= zoomDelay) {
            timer -= dt;
        }
    } else if (OnWall) {
        currentOffset += (offset_OnWall - currentOffset) * shareOver(kReturnRate, dt);
        timer = zoomDelay;
    }
}

void CameraController::shake(float units, float seconds) {
    shakeUnits_ = units;
    shakeSeconds_ = seconds;
    shakeAge_ = seconds > 0.0f ? 0.0f : -1.0f;
}

void CameraController::shakeLens(float dt) {
    Camera* camera = lens.get();
    if (!camera || &camera->transform() == &transform() || shakeAge_ < 0.0f) return;
    Vec3 moved(0.0f);
    if (shakeAge_ < shakeSeconds_) {
        // Eased out: strong at once, settling smoothly; two rates across and up so that it
        // rattles instead of swinging.
        const float left = 1.0f - shakeAge_ / shakeSeconds_;
        const float reach = shakeUnits_ * left * left;
        const float turn = 6.2832f * shakeAge_;
        moved = Vec3(std::sin(turn * 17.0f), 0.7f * std::sin(turn * 23.0f + 1.3f), 0.0f) * reach;
        shakeAge_ += dt;
    } else {
        shakeAge_ = -1.0f;
    }
    camera->transform().setLocalPosition(lensRest_ + moved);
}

void CameraController::fitLens() {
    Camera* camera = lens.get();
    if (!camera) return;
    const ViewFit fit = fitViewToAspect(camera->aspect(), referenceFieldOfView);
    camera->fieldOfView = fit.fieldOfView;
    if (&camera->transform() != &transform())
        camera->transform().setLocalEulerAngles(Vec3(-fit.tiltUp, 0.0f, 0.0f));
}

float CameraController::wallViewFloor() const {
    const Camera* camera = lens.get();
    const float fov = camera ? camera->fieldOfView : referenceFieldOfView;
    // The lens's own tilt is part of the lens's world rotation.
    const Transform& eye = camera ? camera->transform() : transform();
    const Vec3 forward = eye.rotation() * Vec3(0.0f, 0.0f, 1.0f);
    const float pitch = std::asin(std::clamp(-forward.y, -1.0f, 1.0f));
    const float bottomEdge = pitch + glm::radians(fov) * 0.5f;
    const float distance = currentOffset.z - wallViewGroundReach;
    if (bottomEdge <= 0.0f || distance <= 0.0f) return -1e9f;
    return distance * std::tan(std::min(bottomEdge, 1.5f));
}

Vec3 CameraController::aimOffTheWall(const Vec3& desired) const {
    const Transform* target = FollowTarget.get();
    float nearest = 0.0f;
    for (const FramedSign& framed : framedSigns)
        if (framed.sign && framed.zone && target)
            nearest = std::max(nearest, framed.approach(framed.zone->bounds(), target->position()));
    const Vec3 plain = inSight(desired, kEdgeMargin, Aabb{}, 2.0f);
    if (nearest <= 0.0f) return plain;
    return glm::mix(plain, inSight(desired, kEdgeMargin, Aabb{}, nearest), nearest);
}

Vec3 CameraController::inSight(const Vec3& desired, float margin, const Aabb& drawn,
                               float signsFrom) const {
    const Camera* camera = lens.get();
    const Transform* target = FollowTarget.get();
    if (!camera || !target) return desired;
    const Transform& eye = camera->transform();
    const Vec3 from = desired + (eye.position() - transform().position());
    const Vec3 forward = eye.forward();
    const float tanHalf = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
    const ScreenRoom room = keptInside_.value_or(ScreenRoom{});
    const float sideways = tanHalf * camera->aspect();
    AxisRoom across{eye.right(), sideways * (room.right - margin),
                    sideways * (-room.left - margin)};
    // In the tent the character stands above the upgrade panel, not behind it; in the leap he
    // stays under the HUD's top widgets.
    const float floor =
        std::max(atUpgrade_ ? tentViewPanelTop().value_or(-1.0f) : -1.0f, room.bottom);
    const float ceiling =
        std::min(jumping_ && drawn.valid() ? hudCeilingOver(drawn).value_or(1.0f) : 1.0f, room.top);
    AxisRoom upwards{eye.up(), tanHalf * (std::max(ceiling, -1.0f) - margin),
                     tanHalf * (std::min(-floor, 1.0f) - margin)};
    const auto keep = [&](const Vec3& point) {
        const Vec3 d = point - from;
        const float depth = glm::dot(d, forward);
        across.keep(d, depth);
        upwards.keep(d, depth);
    };
    for (const FramedSign& framed : framedSigns) {
        const ReadableSign* sign = framed.sign.get();
        const Collider* zone = framed.zone.get();
        if (!sign || !zone || framed.approach(zone->bounds(), target->position()) < signsFrom)
            continue;
        const std::vector<Vec3> corners = sign->boardCorners(eye);
        const bool inFront = std::all_of(corners.begin(), corners.end(), [&](const Vec3& c) {
            return glm::dot(c - from, forward) > camera->nearClip;
        });
        if (inFront)
            for (const Vec3& corner : corners) keep(corner);
    }
    if (drawn.valid()) {
        for (int corner = 0; corner < 8; ++corner) keep(drawn.corner(corner));
    } else {
        const Vec3 lo = target->position() + followedBounds.min();
        const Vec3 hi = target->position() + followedBounds.max();
        for (const float x : {lo.x, hi.x})
            for (const float y : {lo.y, hi.y}) keep(Vec3(x, y, target->position().z));
    }
    const float back = std::max({0.0f, across.drawBack(), upwards.drawBack()});
    return desired + across.axis * across.move(back) + upwards.axis * upwards.move(back) -
           forward * back;
}

Aabb CameraController::drawnBounds(const std::vector<Ref<GameObject>>& parts) {
    Aabb box;
    forEachDrawnBox(parts, [&](const Aabb& drawn) { box.encapsulate(drawn); });
    return box;
}

std::optional<float> CameraController::hudCeilingOver(const Aabb& hero) const {
    const Camera* camera = lens.get();
    const auto* registry = gameObject().scene().findService<UiCanvasRegistry>();
    if (!camera || !registry) return std::nullopt;
    // His column as a share of the screen's width, widened by what the framing keeps clear of
    // the side edges: the framing may still move him sideways a little.
    float left = std::numeric_limits<float>::infinity();
    float right = -left;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 v = camera->worldToViewportPoint(hero.corner(corner));
        if (v.z <= 0.0f) continue;
        left = std::min(left, v.x);
        right = std::max(right, v.x);
    }
    if (left > right) return std::nullopt;
    left -= kEdgeMargin * 0.5f;
    right += kEdgeMargin * 0.5f;
    std::optional<float> ceiling;
    for (const UiCanvas* canvas : registry->canvases()) {
        const TouchInput& input = canvas->input();
        if (input.screenWidth() <= 0 || input.screenHeight() <= 0) continue;
        const Vec2 screen(float(input.screenWidth()), float(input.screenHeight()));
        for (Transform* child : canvas->gameObject().transform().children()) {
            const GameObject& widget = child->gameObject();
            const auto* rect = widget.getComponent<RectTransform>();
            if (!widget.activeSelf() || !rect || !rect->laidOut() || rect->followWorld ||
                UiCanvas::coversScreen(*rect) || rect->anchorMin.y < 1.0f)
                continue;
            const UiRect& r = rect->canvasRect();
            const Vec2 lo = canvas->canvasToScreen(Vec2(r.x, r.y)) / screen;
            const Vec2 hi = canvas->canvasToScreen(Vec2(r.right(), r.bottom())) / screen;
            if (hi.x <= left || lo.x >= right) continue;
            const float bottom = lo.y * 2.0f - 1.0f;
            ceiling = ceiling ? std::min(*ceiling, bottom) : bottom;
        }
    }
    return ceiling;
}

std::optional<float> CameraController::tentViewPanelTop() const {
    const UiCanvas* canvas = tentViewPanel.canvas.get();
    const RectTransform* panel = tentViewPanel.panel.get();
    if (!canvas || !panel || !panel->gameObject().activeInHierarchy() || !panel->laidOut())
        return std::nullopt;
    const int screenHeight = canvas->input().screenHeight();
    if (screenHeight <= 0) return std::nullopt;
    const UiRect& r = panel->canvasRect();
    const float top = canvas->canvasToScreen(Vec2(0.0f, r.y + r.h)).y / float(screenHeight);
    return std::clamp(top * 2.0f - 1.0f, -1.0f, 1.0f);
}

void CameraController::changeView(const Vec3& offset, float offsetSeconds, const Vec3& rotation) {
    offsetTween_.kill();
    rotationTween_.kill();
    offsetTween_ = tween::value<Vec3>([this] { return currentOffset; },
                                      [this](Vec3 v) { currentOffset = v; }, offset, offsetSeconds)
                       .setTarget(*this);
    rotationTween_ = tween::rotate(transform(), rotation, 1.0f);
}

void CameraController::LookAtPlayer_OnGround() {
    changeView(offset_OnGround, 1.5f, rotation_on_ground);
    OnWall = false;
    atUpgrade_ = false;
}

void CameraController::LookAtPlayer_OnWall() {
    changeView(offset_OnWall, 1.5f, startRot);
    OnWall = true;
    atUpgrade_ = false;
}

void CameraController::LookAtPlayer_Jumping() {
    jumping_ = true;
    OnWall = false;
    atUpgrade_ = false;
    changeView(offset_Jumping, 0.4f, rotation_jumping);
}

void CameraController::LookAtPlayer_AtUpgrade() {
    changeView(offset_AtUpgrdZone, 1.0f, rotation_on_ground);
    atUpgrade_ = true;
}

}  // namespace rf
