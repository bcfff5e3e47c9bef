#include "platform/render/sky_grid.h"

#include <glm/glm.hpp>

namespace rf::sky {

namespace {

float rowY(int row) {
    return -1.0f + 2.0f * float(row) / float(kRows);
}

// The direction the sky program colours a grid vertex by.
Vec3 directionAt(const Mat4& invViewProj, const Vec3& eye, float x, float y) {
    const Vec4 far = invViewProj * Vec4(x, y, 0.9999f, 1.0f);
    return glm::normalize(Vec3(far) / far.w - eye);
}

}  // namespace

std::vector<Vec2> gridVertices() {
    std::vector<Vec2> grid;
    grid.reserve(std::size_t(kRows) * kVerticesPerRow);
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kCols; ++x) {
            const float x0 = -1.0f + 2.0f * float(x) / kCols, x1 = x0 + 2.0f / kCols;
            const float y0 = rowY(y), y1 = rowY(y + 1);
            const Vec2 quad[6] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}};
            grid.insert(grid.end(), quad, quad + 6);
        }
    return grid;
}

int firstVisibleRow(const Mat4& invViewProj, const Vec3& eye, const Vec3& toSun) {
    // A row can show more than the flat colour when a vertex on its lower or upper edge does;
    // colours between the vertices are blends of theirs.
    auto edgeDiffers = [&](int edge) {
        for (int x = 0; x <= kCols; ++x) {
            const Vec3 d =
                directionAt(invViewProj, eye, -1.0f + 2.0f * float(x) / kCols, rowY(edge));
            if (d.y > -kGroundBlendDepth || glm::dot(d, toSun) > kSunGlowCosine) return true;
        }
        return false;
    };
    bool below = edgeDiffers(0);
    for (int row = 0; row < kRows; ++row) {
        const bool above = edgeDiffers(row + 1);
        if (below || above) return row;
        below = above;
    }
    return kRows;
}

}  // namespace rf::sky
