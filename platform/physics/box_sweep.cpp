/*
 * Both tests cut a straight path against a box one axis at a time, narrowing the stretch of path
 * that lies between the box's faces. sweepBox works out the exact contact and counts grazing as a
 * miss. SweepRay gives only the entry distance and counts touching, so it can sort out candidates
 * ahead of the exact test.
 */
#include "platform/physics/box_sweep.h"

#include <limits>

namespace rf {

std::optional<SweepContact> sweepBox(const AxisBox& target, const Vec3& center,
                                     const Vec3& halfExtents, const Vec3& direction,
                                     float maxDistance) {
    // Against the target grown by the moving box, the moving box is a point on a ray.
    const AxisBox grown{target.lo - halfExtents, target.hi + halfExtents};
    bool inside = true;
    for (int i = 0; i < 3; ++i)
        inside = inside && center[i] > grown.lo[i] && center[i] < grown.hi[i];
    if (inside) return SweepContact{true, 0.0f, Vec3(0.0f), -direction};

    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // Without movement on this axis there is nothing to divide by: the centre is strictly
        // between the faces for the whole path or never.
        if (direction[i] == 0.0f) {
            if (!(center[i] > grown.lo[i] && center[i] < grown.hi[i])) return std::nullopt;
            continue;
        }
        float t1 = (grown.lo[i] - center[i]) / direction[i];
        float t2 = (grown.hi[i] - center[i]) / direction[i];
        if (t1 > t2) std::swap(t1, t2);
        // The last axis to be entered is the one hit; on a tie the lower axis gives the normal.
        if (t1 > tEnter) {
            tEnter = t1;
            axis = i;
        }
        tExit = std::min(tExit, t2);
    }
    // Target 0 to 1 on x, half size 0.5, centre -2, moving +x: the grown box spans -0.5 to 1.5, so
    // tEnter is 1.5 and tExit 3.5. A negative tEnter means the box was passed already or lies
    // behind.
    if (axis < 0 || !(tEnter < tExit) || tEnter < 0.0f || tEnter > maxDistance) return std::nullopt;

    SweepContact contact;
    contact.distance = tEnter;
    contact.normal[axis] = direction[axis] > 0.0f ? -1.0f : 1.0f;
    const Vec3 moved = center + direction * tEnter;
    for (int i = 0; i < 3; ++i) {
        const float lo = std::max(target.lo[i], moved[i] - halfExtents[i]);
        const float hi = std::min(target.hi[i], moved[i] + halfExtents[i]);
        contact.point[i] = (lo + hi) * 0.5f;
    }
    contact.point[axis] = direction[axis] > 0.0f ? target.lo[axis] : target.hi[axis];
    return contact;
}

SweepRay::SweepRay(const Vec3& origin, const Vec3& direction) : origin_(origin) {
    for (int i = 0; i < 3; ++i) {
        moves_[i] = direction[i] != 0.0f;
        // The 0 is never multiplied: enters() checks moves_ first.
        inverse_[i] = moves_[i] ? 1.0f / direction[i] : 0.0f;
    }
}

bool SweepRay::enters(const AxisBox& box, float maxT, float& tEnter) const {
    // Starting from 0 makes an origin inside the box enter at 0.
    float t0 = 0.0f;
    float t1 = maxT;
    for (int i = 0; i < 3; ++i) {
        if (!moves_[i]) {
            if (origin_[i] < box.lo[i] || origin_[i] > box.hi[i]) return false;
            continue;
        }
        float ta = (box.lo[i] - origin_[i]) * inverse_[i];
        float tb = (box.hi[i] - origin_[i]) * inverse_[i];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    tEnter = t0;
    return true;
}

}  // namespace rf
