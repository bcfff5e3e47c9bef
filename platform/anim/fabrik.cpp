#include "platform/anim/fabrik.h"

#include <cmath>
#include <vector>

namespace rf {

namespace {

constexpr float kEpsilon = 1e-6f;

// The point `length` away from `from` on the way to `towards`; when the two coincide the
// segment keeps the direction it had.
Vec3 placeAlong(const Vec3& from, const Vec3& towards, float length, const Vec3& fallback) {
    Vec3 d = towards - from;
    const float len = glm::length(d);
    if (len < kEpsilon) {
        const float flen = glm::length(fallback);
        d = flen < kEpsilon ? Vec3(0, 1, 0) : fallback / flen;
        return from + d * length;
    }
    return from + d * (length / len);
}

void swingTowardsPole(std::span<Vec3> joints, const Vec3& pole) {
    for (std::size_t i = 1; i + 1 < joints.size(); ++i) {
        const Vec3 a = joints[i - 1];
        const Vec3 b = joints[i + 1];
        const Vec3 axisVec = b - a;
        const float axisLen = glm::length(axisVec);
        if (axisLen < kEpsilon) continue;
        const Vec3 axis = axisVec / axisLen;
        // Both the joint and the pole, projected onto the plane across the axis at a.
        const Vec3 joint = joints[i] - a;
        const Vec3 jointOff = joint - axis * glm::dot(joint, axis);
        const Vec3 poleRel = pole - a;
        const Vec3 poleOff = poleRel - axis * glm::dot(poleRel, axis);
        if (glm::length(jointOff) < kEpsilon || glm::length(poleOff) < kEpsilon) continue;
        const Vec3 j = glm::normalize(jointOff);
        const Vec3 p = glm::normalize(poleOff);
        const float angle = std::atan2(glm::dot(glm::cross(j, p), axis), glm::dot(j, p));
        const Quat turn = glm::angleAxis(angle, axis);
        joints[i] = a + turn * joint;
    }
}

// A joint on the line from the root to the target cannot leave it by sliding along that line,
// so a straight chain aimed along itself would never bend. Such joints are nudged off the line
// first, towards the pole when there is one; the passes then restore the lengths.
void nudgeOffTheLine(std::span<Vec3> joints, const Vec3& target, float total, const Vec3* pole) {
    const Vec3 root = joints[0];
    Vec3 axis = target - root;
    if (glm::length(axis) < kEpsilon) axis = joints.back() - root;
    if (glm::length(axis) < kEpsilon) return;
    axis = glm::normalize(axis);
    Vec3 side =
        std::abs(axis.y) < 0.9f ? glm::cross(axis, Vec3(0, 1, 0)) : glm::cross(axis, Vec3(1, 0, 0));
    if (pole) {
        const Vec3 rel = *pole - root;
        const Vec3 off = rel - axis * glm::dot(rel, axis);
        if (glm::length(off) > kEpsilon) side = off;
    }
    side = glm::normalize(side);
    for (std::size_t i = 1; i + 1 < joints.size(); ++i) {
        const Vec3 rel = joints[i] - root;
        const Vec3 off = rel - axis * glm::dot(rel, axis);
        if (glm::length(off) < total * 1e-4f) joints[i] += side * (total * 0.01f);
    }
}

}  // namespace

FabrikResult solveFabrik(std::span<Vec3> joints, const Vec3& target, const FabrikSettings& settings,
                         const Vec3* pole) {
    FabrikResult result;
    const std::size_t n = joints.size();
    if (n < 2) {
        result.distance = n == 1 ? glm::length(target - joints[0]) : 0.0f;
        result.reached = result.distance <= settings.tolerance;
        return result;
    }
    std::vector<float> lengths(n - 1);
    float total = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        lengths[i] = glm::length(joints[i + 1] - joints[i]);
        total += lengths[i];
    }
    const Vec3 root = joints[0];

    if (glm::length(target - root) >= total) {
        // Out of reach: every joint on the straight line from the root to the target.
        const Vec3 firstDir = joints[1] - joints[0];
        for (std::size_t i = 0; i + 1 < n; ++i)
            joints[i + 1] = placeAlong(joints[i], target, lengths[i], firstDir);
        result.iterations = 1;
    } else {
        std::vector<Vec3> previous(joints.begin(), joints.end());
        nudgeOffTheLine(joints, target, total, pole);
        for (int pass = 0; pass < settings.iterations; ++pass) {
            if (glm::length(joints[n - 1] - target) <= settings.tolerance) break;
            joints[n - 1] = target;
            for (std::size_t i = n - 1; i-- > 0;)
                joints[i] =
                    placeAlong(joints[i + 1], joints[i], lengths[i], previous[i] - previous[i + 1]);
            joints[0] = root;
            for (std::size_t i = 0; i + 1 < n; ++i)
                joints[i + 1] =
                    placeAlong(joints[i], joints[i + 1], lengths[i], previous[i + 1] - previous[i]);
            result.iterations = pass + 1;
        }
        if (pole) swingTowardsPole(joints, *pole);
    }
    result.distance = glm::length(joints[n - 1] - target);
    result.reached = result.distance <= settings.tolerance;
    return result;
}

}  // namespace rf
