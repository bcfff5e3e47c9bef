/*
 * Registers the hinge with its scene's world while active. Activation and the setters here also
 * clear the rest pose, so that the angle counts anew; a changed axis or body would make the old
 * reference meaningless.
 */
#include "platform/physics/hinge_joint.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace rf {

void HingeJoint::setSettings(const HingeSettings& s) {
    s_ = s;
    rest_.taken = false;
}

void HingeJoint::setConnectedBody(Rigidbody* body) {
    s_.connectedBody = body;
    rest_.taken = false;
}

void HingeJoint::setAxis(const Vec3& axis) {
    s_.axis = axis;
    rest_.taken = false;
}

void HingeJoint::onActivated() {
    rest_.taken = false;
    gameObject().scene().service<PhysicsWorld>().addJoint(*this);
}

void HingeJoint::onDeactivated() {
    if (world_) world_->removeJoint(*this);
}

}  // namespace rf
