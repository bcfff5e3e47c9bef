#pragma once
// What a cast reports about one collider it reached.
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rf {

class Collider;

struct RaycastHit {
    // A reference, so that a hit kept for later answers "gone" once its collider is destroyed.
    Ref<Collider> collider;
    Vec3 point{0.0f};       // on the collider's face; zero for a start overlap
    Vec3 normal{0.0f};      // the face's normal; the reversed direction for a start overlap
    float distance = 0.0f;  // along the cast; 0 for a start overlap
};

// Whether a query reports trigger colliders; they are reported unless told otherwise.
enum class QueryTriggers { Collide, Ignore };

}  // namespace rf
