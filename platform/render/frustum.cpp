/*
 * Tests boxes against six clip planes taken from a view-projection matrix, rejecting a box once it
 * lies wholly outside one.
 */
#include "platform/render/frustum.h"

namespace rf {

Frustum::Frustum(const Mat4& m) {
    // GLM indexes columns first, so each row is gathered across them.
    const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

bool Frustum::intersects(const Aabb& box) const {
    if (!box.valid()) return false;
    const Vec3 c = box.center();
    const Vec3 e = box.extents();
    for (const Vec4& p : planes_) {
        const Vec3 n(p);
        // The box's half extent along the normal; planes stay unnormalised because only the sign
        // matters.
        const float reach = glm::dot(glm::abs(n), e);
        if (glm::dot(n, c) + p.w + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace rf
