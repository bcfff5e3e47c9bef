#pragma once
// GPU copies of meshes and textures, made and refreshed on use.
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace rf {

struct GpuMesh {
    unsigned vao = 0;
    unsigned vbo = 0;
    unsigned ibo = 0;
    std::uint64_t version = 0;
    unsigned generation = 0;
};

// Uploads when missing or stale and returns the mesh's VAO bound; the per-instance attributes
// (4..9) are enabled with divisor 1 and left for the caller to point at its buffer.
const GpuMesh& bindMesh(const Mesh& mesh);
// Binds `texture` to the active unit, uploading it when stale.
void bindTexture(Texture& texture);

}  // namespace rf
