#pragma once
// GPU copies of meshes and textures, made and refreshed on use.
#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace rf {

#include <cstddef>

// The lit programs read every vertex and instance attribute; the depth pass only positions and
// the model matrix. Each has a vertex array of its own, so that the instance attributes each
// one points at stay put from frame to frame instead of being pointed again at every draw.
enum class MeshPass { Lit, Depth };

struct GpuMesh {
    unsigned vao[2] = {0, 0};  // by MeshPass
    unsigned vbo = 0;
    unsigned ibo = 0;
    std::uint64_t version = 0;
    unsigned generation = 0;
    // Where each vertex array's instance attributes point: a buffer and a byte offset in it.
    unsigned instanceBuffer[2] = {0, 0};
    std::size_t instanceBase[2] = {0, 0};
    unsigned instanceEpoch = 0;
};

// Uploads the mesh when missing or stale and binds its vertex array for `pass`, with the
// per-instance attributes (divisor 1) pointed at `base` bytes into `instances`. The pointers
// are set only when they change: a scene that stands still draws its batches at the same
// places of the instance buffer every frame. The array buffer binding is left undefined.
void bindMesh(const Mesh& mesh, MeshPass pass, unsigned instances, std::size_t base);
// Instance buffers were deleted: their names may come back for new buffers, which the vertex
// arrays do not point at.
void forgetInstancePointers();
// Binds `texture` to the active unit, uploading it when stale.
void bindTexture(Texture& texture);

}  // namespace rf
