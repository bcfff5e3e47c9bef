#include "ui/camera_controller.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/tween/tweens.h"
#include "ui/view_fit.h"

namespace rf {

namespace {

constexpr float kPullBackPerPush = 5.0f;  // units of z at full stick
constexpr float kPushForFullRate = 3.0f;  // the stick value that would close the gap at once
constexpr float kReturnRate = 0.1f;       // share of the gap closed per frame when stopped

}  // namespace

void CameraController::visitRefs(RefVisitor& v) {
    v(FollowTarget);
    v(lens);
    player_.visit(v);
}

void CameraController::awake() {
    instance = this;
}

void CameraController::start() {
    player_ = ClimberRef(findClimber(gameObject().scene()));
    currentOffset = offset_OnGround;
    LookAtPlayer_OnGround();
    timer = zoomDelay;
}

void CameraController::lateUpdate() {
    fitLens();
    if (!followPlayer) return;
    Transform& self = transform();
    if (const Transform* target = FollowTarget.get()) {
        Vec3 desired = target->position() - currentOffset;
        if (OnWall && wallViewGroundReach > 0.0f) desired.y = std::max(desired.y, wallViewFloor());
        const Vec3 p = self.position();
        const float follow = jumping_ ? jumpSmoothSpeed : smoothSpeed;
        self.setPosition(p + (desired - p) * std::clamp(follow, 0.0f, 1.0f));
    }
    const IClimber* climber = player();
    if (climber && climber->IsMovingOnWall() && OnWall) {
        if (timer <= 0.0f) {
            const float m = std::abs(climber->GetCurrentMoveVector());
            const Vec3 target = offset_OnWall + Vec3(0.0f, 0.0f, m * kPullBackPerPush);
            currentOffset += (target - currentOffset) * std::min(m / kPushForFullRate, 1.0f);
        } else if (timer <= zoomDelay) {
            timer -= Time::deltaTime();
        }
    } else if (OnWall) {
        currentOffset += (offset_OnWall - currentOffset) * kReturnRate;
        timer = zoomDelay;
    }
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
