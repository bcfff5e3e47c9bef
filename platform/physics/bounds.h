#pragma once
// World or local bounds of a collider or a mesh: an axis-aligned box given by its centre and
// its extents (half its size).
#include "platform/core/math.h"
#include "platform/physics/axis_box.h"

namespace rf {

struct Bounds {
    Vec3 center{0.0f};
    Vec3 extents{0.0f};

    static Bounds fromMinMax(const Vec3& min, const Vec3& max) {
        return {(min + max) * 0.5f, glm::abs(max - min) * 0.5f};
    }
    static Bounds fromAabb(const AxisBox& box) { return fromMinMax(box.lo, box.hi); }

    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    AxisBox aabb() const { return {min(), max()}; }
    bool contains(const Vec3& p) const {
        const Vec3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // The smallest axis-aligned box around these bounds carried through `m` (rotation and
    // scale included).
    Bounds transformed(const Mat4& m) const;
    bool operator==(const Bounds&) const = default;
};

}  // namespace rf
