/*
 * Rotation, interpolation and transform helpers over glm. Public angles are in degrees and are
 * turned into radians here for glm. quatFromEuler and eulerFromQuat share one rotation order and
 * have to change together. Matrices are indexed by column, then row.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace rf {

namespace {
float radians(float degrees) {
    return degrees * kPi / 180.0f;
}
float degrees(float radians) {
    return radians * 180.0f / kPi;
}
}  // namespace

Quat quatFromEuler(const Vec3& e) {
    // Applied z first, then x, then y: q = qy * qx * qz.
    const Quat qx = glm::angleAxis(radians(e.x), Vec3(1, 0, 0));
    const Quat qy = glm::angleAxis(radians(e.y), Vec3(0, 1, 0));
    const Quat qz = glm::angleAxis(radians(e.z), Vec3(0, 0, 1));
    return qy * qx * qz;
}

Vec3 eulerFromQuat(const Quat& qIn) {
    const Quat q = glm::normalize(qIn);
    const glm::mat3 m = glm::mat3_cast(q);
    // m = Ry * Rx * Rz; m[2][1] (column 2, row 1) = -sin(x).
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Near x = 90 or -90 degrees the y and z turns share an axis, and only their combination can
    // be recovered; the other branch gives it all to y and sets z to 0.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    // Moves negative angles into the upper range: -30 becomes 330.
    auto wrap = [](float d) { return d < 0 ? d + 360.0f : d; };
    return Vec3(wrap(degrees(x)), wrap(degrees(y)), wrap(degrees(z)));
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    const float len = glm::length(forward);
    // A zero direction has no facing, so the identity is returned.
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 f = forward / len;
    Vec3 r = glm::cross(up, f);
    // An up vector parallel to forward gives no right axis. The z axis is tried instead, and x
    // serves when forward lies along z too.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = Vec3(1, 0, 0);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    // The columns are where local x, y and z end up, so local +z points along forward.
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quat angleAxis(float deg, const Vec3& axis) {
    return glm::angleAxis(radians(deg), glm::normalize(axis));
}

Quat nlerp(const Quat& a, const Quat& b, float t) {
    // q and -q are the same rotation; flipping one when the dot product is negative takes the
    // shorter way round.
    const Quat bb = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(Quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t,
                               a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t));
}

Quat slerp(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, t);
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

float moveTowards(float current, float target, float maxDelta) {
    // Returns the target itself, so it is never overshot: from 3 towards 10 by 4 gives 7, then 10.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 d = target - current;
    const float dist = glm::length(d);
    // The second test prevents a division by zero when maxDelta is negative.
    if (dist <= maxDelta || dist < 1e-9f) return target;
    return current + d / dist * maxDelta;
}

Mat4 composeTrs(const Vec3& p, const Quat& r, const Vec3& s) {
    Mat4 m = glm::mat4_cast(r);
    // Scaling the columns applies the scale before the rotation: with s.x = 2, the point (1, 0, 0)
    // lands at p + r * (2, 0, 0).
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vec4(p, 1.0f);
    return m;
}

}  // namespace rf
