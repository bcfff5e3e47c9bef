#pragma once
// The axis-aligned box the spatial index and the queries work with, kept as its two corners.
#include <algorithm>

#include "platform/core/math.h"

namespace rf {

struct AxisBox {
    Vec3 lo{0.0f};
    Vec3 hi{0.0f};

    static AxisBox around(const Vec3& center, const Vec3& halfExtents) {
        return {center - halfExtents, center + halfExtents};
    }
    AxisBox merged(const AxisBox& o) const { return {glm::min(lo, o.lo), glm::max(hi, o.hi)}; }
    AxisBox grown(float margin) const { return {lo - Vec3(margin), hi + Vec3(margin)}; }
    float surfaceArea() const {
        const Vec3 d = hi - lo;
        return 2.0f * (d.x * d.y + d.y * d.z + d.z * d.x);
    }
    bool contains(const AxisBox& o) const {
        return lo.x <= o.lo.x && lo.y <= o.lo.y && lo.z <= o.lo.z && hi.x >= o.hi.x &&
               hi.y >= o.hi.y && hi.z >= o.hi.z;
    }
    // Boxes that only share a face, an edge or a corner do not overlap: a wall of blocks laid
    // edge to edge has no overlaps between neighbours.
    bool overlaps(const AxisBox& o) const {
        return lo.x < o.hi.x && o.lo.x < hi.x && lo.y < o.hi.y && o.lo.y < hi.y && lo.z < o.hi.z &&
               o.lo.z < hi.z;
    }
    // Touching counts; the index prunes with this so that no candidate is lost.
    bool touches(const AxisBox& o) const {
        return lo.x <= o.hi.x && o.lo.x <= hi.x && lo.y <= o.hi.y && o.lo.y <= hi.y &&
               lo.z <= o.hi.z && o.lo.z <= hi.z;
    }
    bool operator==(const AxisBox&) const = default;
};

}  // namespace rf
