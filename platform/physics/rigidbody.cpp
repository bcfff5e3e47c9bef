/*
 * Ties a body to its object and world: the pose is read through the object's transform, and
 * activation and deactivation enter and leave the physics world.
 */
#include "platform/physics/rigidbody.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"

namespace rf {

// Pending targets, forces and world_ are left at their defaults, so a copy starts outside any
// world.
Rigidbody::Rigidbody(const Rigidbody& other)
    : ComponentImpl<Rigidbody>(other),
      isKinematic_(other.isKinematic_),
      useGravity_(other.useGravity_),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      constraints_(other.constraints_),
      velocity_(other.velocity_),
      angularVelocity_(other.angularVelocity_) {}

void Rigidbody::setMass(float mass) {
    if (mass > 0.0f) mass_ = mass;
}

Vec3 Rigidbody::position() const {
    return transform().position();
}
Quat Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::onActivated() {
    gameObject().scene().service<PhysicsWorld>().addBody(*this);
}

// Leaves through the stored world_, not the object's current scene, which may have changed since
// activation.
void Rigidbody::onDeactivated() {
    if (world_) world_->removeBody(*this);
}

}  // namespace rf
