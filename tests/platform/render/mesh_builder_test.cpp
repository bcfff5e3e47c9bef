// Procedural meshes: every shape must be closed and well formed, or the renderer draws holes,
// dark faces (normals pointing in) or reads past the vertex buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "platform/render/mesh_builder.h"

namespace rf {
namespace {

// One row of the table that drives the MeshShapes tests. make builds a new mesh for each test that
// asks, so no test sees another's changes; closed decides whether the outward check and the edge
// check apply.
struct ShapeCase {
    std::string name;
    std::function<Mesh()> make;
    Vec3 expectedMin;
    Vec3 expectedMax;
    bool closed;
};

// Expected bounds are worked out by hand or from the shape's own parameters, not read back from a
// built mesh.
std::vector<ShapeCase> shapes() {
    BoxShape chipped;
    // Bevel and chips take material from edges and corners but leave part of each face in place,
    // so the bounds stay at half the size: 0.5, 1 and 0.25.
    chipped.size = Vec3(1.0f, 2.0f, 0.5f);
    chipped.bevel = 0.05f;
    chipped.chips = {0.2f, 0.0f, 0.15f, 0.0f, 0.0f, 0.1f, 0.0f, 0.2f};
    GemShape gem;
    // The girdle is centred on y = 0, so half of its height counts towards the top and half
    // towards the bottom.
    const float gemTop = gem.girdleHeight * 0.5f + gem.crownHeight;
    const float gemBottom = -gem.girdleHeight * 0.5f - gem.pavilionDepth;
    // The girdle's corners sit half a facet off the axes.
    const float gemSide = gem.radius * std::cos(kPi / float(gem.facets));
    // The prism's six corners start on the x axis: x reaches the full radius of 1, but z only sin
    // 60° = 0.866. The capsule's height of 2 includes its round ends, so y stops at 1.
    return {
        {"plain box",
         [] { return makeBox(Vec3(2.0f, 1.0f, 3.0f)); },
         {-1, -0.5f, -1.5f},
         {1, 0.5f, 1.5f},
         true},
        {"bevelled box",
         [] {
             return makeBox(BoxShape{Vec3(1.0f), 0.1f});
         },
         Vec3(-0.5f), Vec3(0.5f), true},
        {"chipped box",
         [chipped] { return makeBox(chipped); },
         {-0.5f, -1.0f, -0.25f},
         {0.5f, 1.0f, 0.25f},
         true},
        {"prism", [] { return makePrism(6, 1.0f, 2.0f); }, {-1, -1, -0.866f}, {1, 1, 0.866f}, true},
        {"cylinder",
         [] { return makeCylinder(12, 0.5f, 1.0f); },
         {-0.5f, -0.5f, -0.5f},
         {0.5f, 0.5f, 0.5f},
         true},
        {"gem",
         [gem] { return makeGem(gem); },
         {-gemSide, gemBottom, -gemSide},
         {gemSide, gemTop, gemSide},
         true},
        {"sphere", [] { return makeSphere(1, 2.0f); }, Vec3(-2.0f), Vec3(2.0f), true},
        {"capsule",
         [] { return makeCapsule(0.5f, 2.0f, 8); },
         {-0.5f, -1, -0.5f},
         {0.5f, 1, 0.5f},
         true},
        {"plane", [] { return makePlane(Vec2(4.0f, 2.0f), 3); }, {-2, 0, -1}, {2, 0, 1}, false},
    };
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShapeCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapes, BoundsMatchTheShape) {
    const Mesh m = GetParam().make();
    ASSERT_FALSE(m.vertices.empty());
    // Wide enough to absorb the rounded 0.866 in the prism's row as well as float error.
    const float tol = 1e-3f;
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(m.bounds().min[a], GetParam().expectedMin[a], tol) << "axis " << a;
        EXPECT_NEAR(m.bounds().max[a], GetParam().expectedMax[a], tol) << "axis " << a;
    }
}

TEST_P(MeshShapes, IndicesFormTrianglesInsideTheVertexList) {
    const Mesh m = GetParam().make();
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // An assertion rather than an expectation, so that a bad mesh reports its first bad index and
    // not thousands.
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
    // For these shapes submesh 0 has to span the whole index list, or part of the mesh would be
    // left out when it is drawn.
    const Submesh all = m.submesh(0);
    EXPECT_EQ(all.indexCount, m.indices.size());
}

TEST_P(MeshShapes, NormalsAreUnitAndMatchTheirTrianglesFacingOutwards) {
    const Mesh m = GetParam().make();
    const Vec3 center = m.bounds().center();
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const Vertex& a = m.vertices[m.indices[t]];
        const Vertex& b = m.vertices[m.indices[t + 1]];
        const Vertex& c = m.vertices[m.indices[t + 2]];
        // The direction comes from the winding, so wrong winding shows up here as well as a wrong
        // normal. A triangle without area gives NaN, which fails the comparison below too.
        const Vec3 face =
            glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
        for (const Vertex* v : {&a, &b, &c}) {
            ASSERT_NEAR(glm::length(v->normal), 1.0f, 1e-4f);
            // Flat shading: each corner carries its face's normal.
            ASSERT_GT(glm::dot(v->normal, face), 0.999f)
                << GetParam().name << " triangle " << t / 3;
        }
        // In a convex closed shape the centre lies behind every face, so the way from the centre
        // to the triangle's middle must not run against the face's direction. The small negative
        // limit allows for rounding.
        if (GetParam().closed) {
            const Vec3 mid = (a.position + b.position + c.position) / 3.0f;
            EXPECT_GE(glm::dot(face, mid - center), -1e-4f) << GetParam().name << " faces inwards";
        }
    }
}

// Every edge of a closed surface is shared by exactly two triangles, once in each direction.
TEST_P(MeshShapes, ClosedShapesHaveNoHoles) {
    if (!GetParam().closed) GTEST_SKIP() << "open by design";
    const Mesh m = GetParam().make();
    // Corners with different normals are separate vertices, so edges can't be matched by index.
    // Positions rounded to 1/10000 serve instead: 0.05 becomes 500, and tiny float differences
    // between neighbouring faces vanish.
    auto key = [](const Vec3& p) {
        return std::tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
    };
    // Counts directed edges: p to q and q to p are different entries.
    std::map<std::pair<decltype(key(Vec3())), decltype(key(Vec3()))>, int> edges;
    for (std::size_t t = 0; t < m.indices.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            const auto p = key(m.vertices[m.indices[t + k]].position);
            // The remainder closes the triangle: for k = 2 the edge runs from the third corner
            // back to the first.
            const auto q = key(m.vertices[m.indices[t + (k + 1) % 3]].position);
            ++edges[{p, q}];
        }
    for (const auto& [edge, count] : edges) {
        // Two neighbours with the same outward side walk their common edge in opposite directions.
        // A missing reverse therefore means a hole or a flipped triangle, and the two directions
        // must occur equally often.
        const auto reverse = edges.find({edge.second, edge.first});
        ASSERT_NE(reverse, edges.end()) << GetParam().name << " has an open edge";
        EXPECT_EQ(count, reverse->second);
    }
}

// Test names may hold only letters, digits and underscores, so "plain box" becomes "plain_box".
// Names in the table must also stay distinct after this change.
INSTANTIATE_TEST_SUITE_P(Shapes, MeshShapes, ::testing::ValuesIn(shapes()), [](const auto& info) {
    std::string n = info.param.name;
    for (char& c : n)
        if (c == ' ') c = '_';
    return n;
});

TEST(MeshBuilder, ChipsCutCornersAndAddFacets) {
    // With no bevel and no chips there are six faces of two triangles each, hence 12 * 3 indices.
    const Mesh plain = makeBox(BoxShape{Vec3(1.0f), 0.0f});
    BoxShape chipped{Vec3(1.0f), 0.0f};
    chipped.chips[7] = 0.3f;  // the +x +y +z corner
    const Mesh cut = makeBox(chipped);
    EXPECT_EQ(plain.indices.size(), 12u * 3u);
    EXPECT_GT(cut.indices.size(), plain.indices.size());
    // The uncut corner (0.5, 0.5, 0.5) sums to 1.5. A chip of 0.3 slices it off along the plane x
    // + y + z = 1.2, for example at (0.2, 0.5, 0.5), and no vertex may lie beyond that plane.
    for (const Vertex& v : cut.vertices)
        EXPECT_LE(v.position.x + v.position.y + v.position.z, 1.5f - 0.3f + 1e-4f);
}

TEST(MeshBuilder, AnOpenBackKeepsTheFrontAndSidesWhole) {
    BoxShape shape{Vec3(1.0f), 0.1f};
    const Mesh closed = makeBox(shape);
    shape.openBack = true;
    const Mesh open = makeBox(shape);
    EXPECT_LT(open.indices.size(), closed.indices.size());
    float minZ = 1.0f;
    for (std::size_t t = 0; t < open.indices.size(); t += 3) {
        // Starts above the box's largest z of 0.5, so the first corner replaces it. A side
        // triangle reaches forward to about -0.4 and passes; one belonging to the back would stay
        // above 0.
        float triMin = 1.0f;
        for (int k = 0; k < 3; ++k)
            triMin = std::min(triMin, open.vertices[open.indices[t + k]].position.z);
        EXPECT_LE(triMin, 0.0f);  // nothing lies wholly in the back half
        minZ = std::min(minZ, triMin);
    }
    EXPECT_NEAR(minZ, -0.5f, 1e-5f);                // the front face is there
    EXPECT_NEAR(open.bounds().max.z, 0.4f, 1e-5f);  // the sides reach to the bevel at the back
}

// Both submeshes index one common list, so the second starts where the first ends: the box takes
// 12 * 3 = 36 indices, the unsubdivided sphere 20 * 3 = 60.
TEST(MeshBuilder, SubmeshesSplitTheIndicesInOrder) {
    MeshBuilder b;
    b.addMesh(makeBox(Vec3(1.0f)), Mat4(1.0f));
    b.nextSubmesh();
    b.addMesh(makeSphere(0, 0.5f), Mat4(1.0f));
    const Mesh m = b.build();
    ASSERT_EQ(m.submeshCount(), 2u);
    EXPECT_EQ(m.submesh(0).firstIndex, 0u);
    EXPECT_EQ(m.submesh(0).indexCount, 36u);
    EXPECT_EQ(m.submesh(1).firstIndex, 36u);
    EXPECT_EQ(m.submesh(1).indexCount, 60u);
}

TEST(MeshBuilder, AddMeshTransformsPositionsNormalsAndTint) {
    MeshBuilder b;
    // Scale applies first, then rotation, then translation. In another order the doubling would
    // not turn with the box and would still lie along x.
    const Mat4 m =
        composeTrs(Vec3(5, 0, 0), angleAxis(90.0f, Vec3(0, 1, 0)), Vec3(2.0f, 1.0f, 1.0f));
    b.addMesh(makeBox(Vec3(1.0f), Color(1, 1, 1)), m, Color(0.5f, 1, 1));
    const Mesh out = b.build();
    EXPECT_NEAR(out.bounds().center().x, 5.0f, 1e-4f);
    EXPECT_NEAR(out.bounds().size().z, 2.0f, 1e-4f);  // the doubled x now lies along z
    // An uneven scale changes the length of a normal, so it has to be normalised again after the
    // transform. The tint multiplies the mesh's own colour: 1 * 0.5 in red.
    for (const Vertex& v : out.vertices) {
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        EXPECT_FLOAT_EQ(v.color.r, 0.5f);
    }
}

TEST(MeshBuilder, DegenerateFacesAreDropped) {
    MeshBuilder b;
    // Three points on one line, then a triangle with two equal corners: neither has an area, so no
    // normal can be derived from them.
    b.addFace({Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(2, 0, 0)});
    b.addTriangle(Vec3(0.0f), Vec3(0.0f), Vec3(1.0f));
    EXPECT_TRUE(b.build().indices.empty());
}

TEST(Aabb, TransformedBoxHoldsEveryTransformedCorner) {
    const Aabb box{Vec3(-1, -2, -3), Vec3(1, 2, 3)};
    const Mat4 m = composeTrs(Vec3(3, 4, 5), quatFromEuler(Vec3(30, 45, 60)), Vec3(1, 2, 0.5f));
    const Aabb out = transformAabb(box, m);
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the corner's signs: i = 5 gives (1, -2, 3).
        const Vec3 corner((i & 1) ? 1 : -1, (i & 2) ? 2 : -2, (i & 4) ? 3 : -3);
        const Vec3 p = Vec3(m * Vec4(corner, 1.0f));
        for (int a = 0; a < 3; ++a) {
            EXPECT_LE(out.min[a], p[a] + 1e-4f);
            EXPECT_GE(out.max[a], p[a] - 1e-4f);
        }
    }
    // A default box is empty and must stay invalid when transformed, not turn into a box somewhere
    // in the scene.
    EXPECT_FALSE(transformAabb(Aabb{}, m).valid());
}

}  // namespace
}  // namespace rf
