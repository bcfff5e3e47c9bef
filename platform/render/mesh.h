#pragma once
// Triangle meshes: vertices with position, normal, colour and uv, 32-bit indices split into
// submeshes (one material each), and the local bounds. The renderer uploads a mesh on first use
// and again whenever its version changes.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/color.h"
#include "platform/render/aabb.h"

namespace rf {

struct Vertex {
    Vec3 position{0.0f};
    Vec3 normal{0, 1, 0};
    Color color = Color::white();
    Vec2 uv{0.0f};
};

struct Submesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

struct GpuMesh;

class Mesh {
public:
    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    ~Mesh();

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    // Empty means one submesh over all indices.
    std::vector<Submesh> submeshes;
    // A coarser stand-in drawn into the shadow map (a bevelled box's plain box); nullptr draws
    // the mesh itself.
    std::shared_ptr<Mesh> shadowMesh;

    std::size_t submeshCount() const { return submeshes.empty() ? 1 : submeshes.size(); }
    Submesh submesh(std::size_t index) const;

    const Aabb& bounds() const { return bounds_; }
    void recalculateBounds();
    // Call after editing vertices or indices so the renderer uploads the mesh again.
    void markChanged() { ++version_; }
    std::uint64_t version() const { return version_; }

    // Renderer-owned GPU copy; freed with the mesh.
    GpuMesh* gpu() const { return gpu_.get(); }
    void setGpu(std::unique_ptr<GpuMesh, void (*)(GpuMesh*)> gpu) const;

private:
    Aabb bounds_;
    std::uint64_t version_ = 1;
    mutable std::unique_ptr<GpuMesh, void (*)(GpuMesh*)> gpu_;
};

}  // namespace rf
