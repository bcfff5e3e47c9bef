// The face a block shows the player, in every version from whole to nearly broken and for the
// blocks' shapes: hewn into facets that tilt a little each their own way and wear shades a
// little off the block's colour (so the sun breaks up the face, and the hardness still reads by
// the colour), covering the face without a hole or a doubled piece, with the cracks drawn in
// front of every facet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include <fmt/format.h>

#include "content/wall/rock_looks.h"
#include "platform/render/mesh.h"

namespace rf::content {
namespace {

struct Shape {
    const char* name;
    Vec3 size;
};

const Shape kShapes[] = {{"1x1", {1.0f, 1.0f, 1.0f}},
                         {"2x1", {2.0f, 1.0f, 1.0f}},
                         {"1x2", {1.0f, 2.0f, 1.0f}},
                         {"2x2", {2.0f, 2.0f, 1.0f}}};

// The cracks' dark ink, apart from the rock's shades.
bool isCrack(const Vertex& v) {
    return v.color.r < 0.5f;
}

struct Facet {
    Vec3 a, b, c;
    Vec3 normal;
    float shade;
};

std::vector<Facet> frontFacets(const Mesh& mesh) {
    std::vector<Facet> out;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[t]];
        const Vertex& b = mesh.vertices[mesh.indices[t + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[t + 2]];
        if (a.normal.z > -0.9f || isCrack(a)) continue;
        out.push_back({a.position, b.position, c.position, a.normal, a.color.r});
    }
    return out;
}

float cross2(const Vec3& o, const Vec3& p, const Vec3& q) {
    return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
}

bool covers(const Facet& f, float x, float y) {
    const Vec3 p(x, y, 0.0f);
    const float d1 = cross2(f.a, f.b, p), d2 = cross2(f.b, f.c, p), d3 = cross2(f.c, f.a, p);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

TEST(RockFace, HewnFacetsCoverTheFaceWithShadesOfTheBlocksColourUnderItsCracks) {
    std::uint32_t seed = 7u;
    for (const Shape& shape : kShapes) {
        for (int version = 0; version < kRockVersions; ++version) {
            SCOPED_TRACE(fmt::format("{} version {} seed {}", shape.name, version, ++seed));
            const std::shared_ptr<Mesh> mesh = rockVersionMesh(shape.size, version, seed);
            const std::vector<Facet> facets = frontFacets(*mesh);
            ASSERT_GE(facets.size(), 8u);
            // Over the face, clear of the corners a version chips: every point under exactly
            // one facet.
            const float cell = std::min(shape.size.x, shape.size.y);
            const Vec2 half = Vec2(shape.size.x, shape.size.y) * 0.5f - Vec2(0.3f * cell);
            int holes = 0, doubled = 0;
            for (int i = 0; i <= 24; ++i)
                for (int j = 0; j <= 24; ++j) {
                    const float x = -half.x + 2.0f * half.x * float(i) / 24.0f;
                    const float y = -half.y + 2.0f * half.y * float(j) / 24.0f;
                    const auto n = std::count_if(facets.begin(), facets.end(),
                                                 [&](const Facet& f) { return covers(f, x, y); });
                    holes += n == 0;
                    // A point on an edge between two facets is under both.
                    doubled += n > 2;
                }
            EXPECT_EQ(holes, 0);
            EXPECT_EQ(doubled, 0);
            // Tilted, each its own way, a few degrees off the face's plane.
            std::set<std::pair<int, int>> tilts;
            for (const Facet& f : facets) {
                const float degrees = std::acos(std::clamp(-f.normal.z, -1.0f, 1.0f)) * 57.2958f;
                EXPECT_LE(degrees, 20.0f);
                tilts.insert({int(std::round(f.normal.x * 50)), int(std::round(f.normal.y * 50))});
            }
            EXPECT_GE(tilts.size(), facets.size() / 2) << "the facets lie alike";
            // Shades about the version's own, which darkens a little with each, averaging to it.
            const float base = 1.0f - 0.03f * float(version);
            float area = 0, shaded = 0, lowest = 2, highest = 0;
            for (const Facet& f : facets) {
                const float a = std::abs(cross2(f.a, f.b, f.c)) * 0.5f;
                area += a;
                shaded += a * f.shade;
                lowest = std::min(lowest, f.shade);
                highest = std::max(highest, f.shade);
            }
            EXPECT_NEAR(shaded / area, base, 0.03f * base);
            EXPECT_GE(lowest, base * 0.93f);
            EXPECT_LE(highest, base * 1.07f);
            EXPECT_GT(highest - lowest, 0.04f * base) << "one shade all over";
            // Every crack in front of the highest facet.
            float front = 0;
            for (const Facet& f : facets) front = std::min({front, f.a.z, f.b.z, f.c.z});
            for (const Vertex& v : mesh->vertices) {
                if (isCrack(v)) {
                    EXPECT_LT(v.position.z, front);
                }
            }
        }
    }
}

TEST(RockFace, TheSameShapeAndSeedGiveTheSameFaceAndAnotherSeedAnother) {
    const auto positions = [](const Mesh& m) {
        std::vector<Vec3> out;
        for (const Vertex& v : m.vertices) out.push_back(v.position);
        return out;
    };
    const Vec3 size(2.0f, 1.0f, 1.0f);
    EXPECT_EQ(positions(*rockVersionMesh(size, 2, 11u)), positions(*rockVersionMesh(size, 2, 11u)));
    EXPECT_NE(positions(*rockVersionMesh(size, 2, 11u)), positions(*rockVersionMesh(size, 2, 12u)));
}

}  // namespace
}  // namespace rf::content
