#include "hud/sell_pop_up_motion.h"

#include "camera/readable_sign.h"
#include "hud/pop_up_placement.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"

namespace rf {

void SellPopUpMotion::begin(const PopUpFlight& flight, const Transform* camera) {
    flight_ = flight;
    scale_ = transform().localScale();
    camera_ = camera;
    cameraAtStart_ = camera ? camera->position() : Vec3(0.0f);
    cameraTurnAtStart_ = camera ? camera->rotation() : Quat(1.0f, 0.0f, 0.0f, 0.0f);
    age_ = 0.0f;
    fading_ = false;
    place();
}

PopUpFlight SellPopUpMotion::wayNow() const {
    PopUpFlight way = flight_;
    if (const Transform* camera = camera_.get()) {
        way.carry.from = cameraAtStart_;
        way.carry.to = camera->position();
        way.carry.turn = camera->rotation() * glm::inverse(cameraTurnAtStart_);
    }
    return way;
}

void SellPopUpMotion::reshape(const PopUpExtent& extent, float drift) {
    flight_.extent = extent;
    flight_.drift = drift;
}

void SellPopUpMotion::lateUpdate() {
    age_ += Time::deltaTime();
    if (age_ >= flight_.end()) {
        gameObject().scene().destroy(gameObject());
        return;
    }
    if (!fading_ && age_ >= flight_.fadeAt) startFade();
    place();
    if (!fading_) fadeWhenOnASign();
}

void SellPopUpMotion::fadeWhenOnASign() {
    const Transform* eye = camera_.get();
    const Camera* camera = eye ? eye->gameObject().getComponent<Camera>() : nullptr;
    if (!camera) return;
    const PopUpPose pose = popUpPoseAt(wayNow(), age_);
    const std::optional<ScreenBox> box = screenBox(*camera, pose.centre, pose.extent);
    if (!box) return;
    for (const ScreenBox& sign : readableSignBoxes(gameObject().scene(), *camera)) {
        if (!box->overlaps(sign)) continue;
        // From here on it drifts off and shrinks from where it is now, without a jump.
        flight_.fadeAt = age_;
        startFade();
        return;
    }
}

void SellPopUpMotion::keepOff(const Camera& camera, const ScreenBox& panel) {
    if (gameObject().isDestroyPending()) return;
    const std::optional<float> fadeAt = latestFadeClearOf(camera, {wayNow(), age_}, panel);
    if (!fadeAt) {
        gameObject().scene().destroy(gameObject());
        return;
    }
    if (*fadeAt >= flight_.fadeAt) return;
    flight_.fadeAt = *fadeAt;
    if (!fading_ && age_ >= flight_.fadeAt) startFade();
}

void SellPopUpMotion::startFade() {
    fading_ = true;
    if (onFade) onFade(gameObject());
}

void SellPopUpMotion::place() {
    const PopUpPose pose = popUpPoseAt(wayNow(), age_);
    transform().setPosition(pose.centre);
    transform().setLocalScale(scale_ * pose.share);
}

}  // namespace rf
