#include "platform/physics/collider.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace rf {

Bounds Collider::bounds() const {
    return localBounds().transformed(transform().localToWorld());
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().getComponentInParent<Rigidbody>();
}

void Collider::shapeChanged() {
    if (world_) world_->refreshShape(*this);
}

void Collider::onActivated() {
    gameObject().scene().service<PhysicsWorld>().addCollider(*this);
}

void Collider::onDeactivated() {
    if (!world_) return;
    // Deactivation and destruction count as leaving every trigger the collider is in. When
    // neither applies, the scene itself is going away and nobody is told.
    const bool leaving =
        isDestroyPending() || gameObject().isDestroyPending() || !gameObject().activeInHierarchy();
    world_->removeCollider(*this, leaving);
}

}  // namespace rf
