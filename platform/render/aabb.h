#pragma once
// An axis-aligned box in min/max form, with the centre/extents view that gameplay code reads.
#include <limits>

#include "platform/core/math.h"

namespace rf {

struct Aabb {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{-std::numeric_limits<float>::max()};

    static Aabb fromCenterExtents(const Vec3& center, const Vec3& extents) {
        return {center - extents, center + extents};
    }
    bool valid() const { return min.x <= max.x && min.y <= max.y && min.z <= max.z; }
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 extents() const { return (max - min) * 0.5f; }
    Vec3 size() const { return max - min; }
    // One of the 8 corners: bit 0 of `i` picks the larger x, bit 1 the larger y, bit 2 the
    // larger z.
    Vec3 corner(int i) const {
        return {i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z};
    }
    void encapsulate(const Vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void encapsulate(const Aabb& b) {
        if (!b.valid()) return;
        encapsulate(b.min);
        encapsulate(b.max);
    }
    bool contains(const Vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y &&
               p.z <= max.z;
    }
    bool intersects(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
};

// The box that holds `local` after transforming it by `m` (exact for the box's corners).
Aabb transformAabb(const Aabb& local, const Mat4& m);

}  // namespace rf
