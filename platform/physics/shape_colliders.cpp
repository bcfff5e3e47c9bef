#include "platform/physics/shape_colliders.h"

#include <algorithm>
#include <cmath>

namespace rf {

Bounds CapsuleCollider::localBounds() const {
    const float r = std::abs(radius_);
    // A capsule is never shorter than its two end caps.
    const float halfLength = std::max(std::abs(height_) * 0.5f, r);
    Vec3 extents(r);
    if (direction_ >= 0 && direction_ < 3) extents[direction_] = halfLength;
    return {center_, extents};
}

}  // namespace rf
