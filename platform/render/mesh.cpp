/*
 * Holds mesh geometry with its bounds, and keeps the GPU copy tied to one Mesh object through a
 * pointer with its own deleter.
 */
#include "platform/render/mesh.h"

namespace rf {

namespace {
void noGpu(GpuMesh*) {}
}  // namespace

Aabb transformAabb(const Aabb& local, const Mat4& m) {
    if (!local.valid()) return local;
    const Vec3 c = local.center();
    const Vec3 e = local.extents();
    const Vec3 wc = Vec3(m * Vec4(c, 1.0f));
    Vec3 we(0.0f);
    // Adding absolute columns gives the tightest axis-aligned box: a unit square turned by 45
    // degrees grows from half extent 0.5 to about 0.707.
    for (int axis = 0; axis < 3; ++axis) we += glm::abs(Vec3(m[axis])) * e[axis];
    return Aabb::fromCenterExtents(wc, we);
}

Mesh::Mesh() : gpu_(nullptr, noGpu) {}

// A copy is new geometry: it gets its own GPU upload.
Mesh::Mesh(const Mesh& other)
    : vertices(other.vertices),
      indices(other.indices),
      submeshes(other.submeshes),
      shadowMesh(other.shadowMesh),
      bounds_(other.bounds_),
      gpu_(nullptr, noGpu) {}

Mesh& Mesh::operator=(const Mesh& other) {
    vertices = other.vertices;
    indices = other.indices;
    submeshes = other.submeshes;
    shadowMesh = other.shadowMesh;
    bounds_ = other.bounds_;
    // Raises this mesh's own version instead of copying the other's, so the GPU buffers it already
    // has are filled again.
    markChanged();
    return *this;
}

Mesh::~Mesh() = default;

Submesh Mesh::submesh(std::size_t index) const {
    // The index is ignored here; otherwise it must be below submeshCount().
    if (submeshes.empty()) return {0, std::uint32_t(indices.size())};
    return submeshes[index];
}

void Mesh::recalculateBounds() {
    bounds_ = Aabb{};
    for (const Vertex& v : vertices) bounds_.encapsulate(v.position);
    // A mesh without vertices gets a zero-size box at the origin, which still counts as valid.
    if (!bounds_.valid()) bounds_ = Aabb{Vec3(0.0f), Vec3(0.0f)};
}

void Mesh::setGpu(std::unique_ptr<GpuMesh, void (*)(GpuMesh*)> gpu) const {
    gpu_ = std::move(gpu);
}

}  // namespace rf
