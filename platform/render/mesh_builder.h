#pragma once
// Procedural low-poly meshes. Every face gets its own vertices with the face normal, so the
// shapes read as flat facets under the sun. All shapes are centred on the origin; the round ones
// stand along +y.
#include <array>
#include <limits>
#include <memory>
#include <span>

#include "platform/render/mesh.h"

namespace rf {

class MeshBuilder {
public:
    // Faces added with addFace are turned to face away from `inside`.
    explicit MeshBuilder(const Vec3& inside = Vec3(0.0f)) : inside_(inside) {}

    void setColor(const Color& c) { color_ = c; }
    // Faces after this one get their colour scaled by 1 +- jitter, from a fixed sequence.
    void setColorJitter(float jitter) { jitter_ = jitter; }
    void setInside(const Vec3& p) { inside_ = p; }
    // A convex planar polygon; degenerate ones are dropped.
    void addFace(std::span<const Vec3> points);
    // Faces lying wholly at z > cutZ are dropped from now on.
    void setBackCut(float cutZ) { backCut_ = cutZ; }
    void addFace(std::initializer_list<Vec3> points) {
        addFace(std::span<const Vec3>(points.begin(), points.size()));
    }
    // A triangle wound counter-clockwise as seen from the side it faces.
    void addTriangle(const Vec3& a, const Vec3& b, const Vec3& c);
    // Appends another mesh transformed by `m`, its vertex colours multiplied by `tint`.
    void addMesh(const Mesh& mesh, const Mat4& m, const Color& tint = Color::white());
    // Later faces go into a new submesh (a separate material slot).
    void nextSubmesh();

    Mesh build();

private:
    void emit(std::span<const Vec3> points, const Vec3& normal);
    Mesh mesh_;
    Vec3 inside_;
    Color color_ = Color::white();
    float jitter_ = 0.0f;
    float backCut_ = std::numeric_limits<float>::max();
    std::uint32_t faceCount_ = 0;
    std::uint32_t submeshStart_ = 0;
};

struct BoxShape {
    Vec3 size{1.0f};
    // Width of the chamfer on every edge.
    float bevel = 0.0f;
    // Extra chamfer per corner, cutting a larger facet off it. Corner i has x negative when
    // bit 0 of i is clear, y negative when bit 1 is clear, z negative when bit 2 is clear.
    std::array<float, 8> chips{};
    Color color = Color::white();
    // Each facet's colour is darkened or lightened by up to this much, the same way for the
    // same shape: rock that reads as chiselled without a texture.
    float colorJitter = 0.0f;
    // Leaves out every facet of the back half (+z): a block set into a wall never shows them,
    // and a third fewer triangles is a third less work for a software rasteriser.
    bool openBack = false;
};

struct GemShape {
    int facets = 8;
    float radius = 0.5f;
    float crownHeight = 0.22f;
    float tableRatio = 0.55f;  // table radius over girdle radius
    float girdleHeight = 0.05f;
    float pavilionDepth = 0.45f;
    Color color = Color::white();
};

Mesh makeBox(const BoxShape& shape);
Mesh makeBox(const Vec3& size, const Color& color = Color::white());
Mesh makePrism(int sides, float radius, float height, const Color& color = Color::white());
Mesh makeCylinder(int segments, float radius, float height, const Color& color = Color::white());
Mesh makeGem(const GemShape& shape);
// An icosahedron subdivided `subdivisions` times (0..3).
Mesh makeSphere(int subdivisions, float radius, const Color& color = Color::white());
// Total height along y, including both caps.
Mesh makeCapsule(float radius, float height, int segments, const Color& color = Color::white());
// In the xz plane, facing +y, split into divisions x divisions cells. Fog is worked out per
// vertex, so a large ground needs cells a few units wide.
Mesh makePlane(const Vec2& size, int divisions = 1, const Color& color = Color::white());

inline std::shared_ptr<Mesh> share(Mesh mesh) {
    return std::make_shared<Mesh>(std::move(mesh));
}

}  // namespace rf
