/*
 * Gives a test rock a box collider of the asked size.
 */
#include "platform/physics/shape_colliders.h"
#include "tests/gems/gems_fixture.h"

namespace rf::test {

void addRockCollider(GameObject& rock, const Vec3& size) {
    rock.addComponent<BoxCollider>().setSize(size);
}

}  // namespace rf::test
