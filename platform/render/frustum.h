#pragma once
// View-volume culling: the six planes of a view-projection matrix.
#include <array>

#include "platform/render/aabb.h"

namespace rf {

class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);
    // False only when the box lies wholly outside one plane.
    bool intersects(const Aabb& box) const;

private:
    std::array<Vec4, 6> planes_;
};

}  // namespace rf
