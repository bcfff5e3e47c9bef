/*
 * Gives an object a box collider of the size passed in.
 */
#include "content/wall/block_collider.h"

#include "platform/physics/shape_colliders.h"

namespace rf::content {

void addBlockCollider(GameObject& object, const Vec3& size) {
    object.addComponent<BoxCollider>().setSize(size);
}

}  // namespace rf::content
