/*
 * Gives a test object a box collider of the requested size.
 */
#include "platform/physics/shape_colliders.h"
#include "tests/wall/wall_fixture.h"

namespace rf::test {

void addBoxCollider(GameObject& object, const Vec3& size) {
    object.addComponent<BoxCollider>().setSize(size);
}

}  // namespace rf::test
