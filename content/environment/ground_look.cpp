#include "content/environment/ground_look.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/mesh_builder.h"

namespace rf::content {

namespace {

constexpr int kTexels = 64;

float hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u + seed;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth value noise over a lattice of `period` cells across the tile, wrapping at its edges.
float tiledNoise(float u, float v, int period, std::uint32_t seed) {
    const float x = u * float(period), y = v * float(period);
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    const float sx = fx * fx * (3.0f - 2.0f * fx), sy = fy * fy * (3.0f - 2.0f * fy);
    const auto at = [&](int i, int j) {
        return hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

}  // namespace

std::shared_ptr<Texture> groundTexture() {
    static const std::shared_ptr<Texture> texture = [] {
        auto t = std::make_shared<Texture>(kTexels, kTexels);
        std::vector<float> shade(std::size_t(kTexels * kTexels));
        for (int y = 0; y < kTexels; ++y)
            for (int x = 0; x < kTexels; ++x) {
                const float u = float(x) / kTexels, v = float(y) / kTexels;
                const float n = 0.5f * tiledNoise(u, v, 4, 11u) + 0.3f * tiledNoise(u, v, 8, 23u) +
                                0.2f * tiledNoise(u, v, 32, 37u);
                shade[std::size_t(y * kTexels + x)] = 0.84f + 0.16f * n;
            }
        // Tufts: short strokes a shade darker with a lighter tip, across the tile at random.
        for (int i = 0; i < 260; ++i) {
            const int x = int(hash(i, 1, 51u) * kTexels), y = int(hash(i, 2, 51u) * kTexels);
            const int length = 2 + int(hash(i, 3, 51u) * 3.0f);
            for (int k = 0; k < length; ++k) {
                float& s = shade[std::size_t(((y + k) % kTexels) * kTexels + x)];
                s = k == 0 ? std::min(1.0f, s * 1.07f) : s * 0.9f;
            }
        }
        for (int y = 0; y < kTexels; ++y)
            for (int x = 0; x < kTexels; ++x) {
                const float g = shade[std::size_t(y * kTexels + x)];
                t->setPixel(x, y, Color(g, g, g, 1.0f));
            }
        return t;
    }();
    return texture;
}

Mesh makePatchworkGround(const Vec2& size, float cell) {
    const int across = std::max(1, int(std::round(size.x / cell)));
    const int deep = std::max(1, int(std::round(size.y / cell)));
    const Vec2 step(size.x / float(across), size.y / float(deep));
    MeshBuilder b(Vec3(0.0f, -1.0f, 0.0f));
    b.setColorJitter(0.05f);
    for (int j = 0; j < deep; ++j)
        for (int i = 0; i < across; ++i) {
            const float x0 = -size.x * 0.5f + step.x * float(i), x1 = x0 + step.x;
            const float z0 = -size.y * 0.5f + step.y * float(j), z1 = z0 + step.y;
            // Two triangles a face, split on alternate diagonals: facets, not tiles.
            const bool flip = (i + j) % 2 == 0;
            const Vec3 a(x0, 0, z0), c(x1, 0, z0), d(x1, 0, z1), e(x0, 0, z1);
            if (flip) {
                b.addFace({a, c, d});
                b.addFace({a, d, e});
            } else {
                b.addFace({a, c, e});
                b.addFace({c, d, e});
            }
        }
    return b.build();
}

}  // namespace rf::content
