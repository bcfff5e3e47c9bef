#include "ui/sell_pop_up_motion.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace rf {

void SellPopUpMotion::begin(const PopUpFlight& flight, const Transform* camera) {
    flight_ = flight;
    scale_ = transform().localScale();
    camera_ = camera;
    cameraAtStart_ = camera ? camera->position() : Vec3(0.0f);
    cameraTurnAtStart_ = camera ? camera->rotation() : Quat(1.0f, 0.0f, 0.0f, 0.0f);
    age_ = 0.0f;
    place();
}

PopUpFlight SellPopUpMotion::wayNow() const {
    PopUpFlight way = flight_;
    if (const Transform* camera = camera_.get()) {
        way.carry.from = cameraAtStart_;
        way.carry.to = camera->position();
        // The turn in world space from the camera's first rotation to its present one; identity
        // while it has not turned.
        way.carry.turn = camera->rotation() * glm::inverse(cameraTurnAtStart_);
    }
    return way;
}

void SellPopUpMotion::lateUpdate() {
    age_ += Time::deltaTime();
    if (age_ >= kPopUpLife) {
        gameObject().scene().destroy(gameObject());
        return;
    }
    place();
}

void SellPopUpMotion::place() {
    const PopUpPose pose = popUpPoseAt(wayNow(), age_);
    transform().setPosition(pose.centre);
    transform().setLocalScale(scale_ * pose.share);
}

}  // namespace rf
