/*
 * Installs the physics world and attaches box and capsule colliders to objects of the player test
 * levels, with sizes given in the object's own units.
 */
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_colliders.h"
#include "tests/player/player_fixture.h"

namespace rf::test {

void installPhysics() {
    PhysicsWorld::install();
}

void addBox(GameObject& object, const Vec3& size, bool trigger) {
    BoxCollider& box = object.addComponent<BoxCollider>();
    box.setSize(size);
    box.setTrigger(trigger);
}

void addCapsule(GameObject& object, float radius, float height) {
    CapsuleCollider& capsule = object.addComponent<CapsuleCollider>();
    capsule.setRadius(radius);
    capsule.setHeight(height);
}

// A collider already marked for destruction counts as gone, even while getComponent still finds
// it.
bool hasBoxCollider(const GameObject& object) {
    const BoxCollider* box = object.getComponent<BoxCollider>();
    return box && !box->isDestroyPending();
}

}  // namespace rf::test
