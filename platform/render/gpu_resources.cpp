#include "platform/render/gpu_resources.h"

#include <GLES3/gl3.h>

#include <cstddef>

#include "platform/render/batcher.h"
#include "platform/render/gl_context.h"

namespace rf {

namespace {

void freeGpuMesh(GpuMesh* g) {
    if (g->generation == gl::generation()) {
        gl::deleteVertexArray(g->vao[0]);
        gl::deleteVertexArray(g->vao[1]);
        gl::deleteBuffer(g->vbo);
        gl::deleteBuffer(g->ibo);
    }
    delete g;
}

void vertexAttribute(unsigned index, int count, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, GLsizei(sizeof(Vertex)),
                          reinterpret_cast<const void*>(offset));
}

// The vertex array of one pass over the mesh's buffers; its instance attributes get pointed
// on first use.
unsigned makeVertexArray(const GpuMesh& g, MeshPass pass) {
    unsigned vao = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    vertexAttribute(0, 3, offsetof(Vertex, position));
    if (pass == MeshPass::Lit) {
        vertexAttribute(1, 3, offsetof(Vertex, normal));
        vertexAttribute(2, 4, offsetof(Vertex, color));
        vertexAttribute(3, 2, offsetof(Vertex, uv));
    }
    const unsigned lastInstanceAttribute = pass == MeshPass::Lit ? 9 : 7;
    for (unsigned a = 4; a <= lastInstanceAttribute; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    return vao;
}

unsigned instanceEpoch = 1;

void pointInstances(unsigned index, int count, std::size_t offset) {
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, GLsizei(sizeof(InstanceData)),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

void bindMesh(const Mesh& mesh, MeshPass pass, unsigned instances, std::size_t base) {
    GpuMesh* g = mesh.gpu();
    if (g && g->generation != gl::generation()) {
        mesh.setGpu({nullptr, freeGpuMesh});
        g = nullptr;
    }
    if (!g) {
        auto owned = std::unique_ptr<GpuMesh, void (*)(GpuMesh*)>(new GpuMesh, freeGpuMesh);
        g = owned.get();
        g->generation = gl::generation();
        glGenBuffers(1, &g->vbo);
        glGenBuffers(1, &g->ibo);
        g->vao[0] = makeVertexArray(*g, MeshPass::Lit);
        g->vao[1] = makeVertexArray(*g, MeshPass::Depth);
        mesh.setGpu(std::move(owned));
    }
    const auto p = std::size_t(pass);
    glBindVertexArray(g->vao[p]);
    if (g->version != mesh.version()) {
        glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(Vertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                     GL_STATIC_DRAW);
        g->version = mesh.version();
    }
    if (g->instanceEpoch != instanceEpoch) {
        g->instanceEpoch = instanceEpoch;
        g->instanceBuffer[0] = g->instanceBuffer[1] = 0;
    }
    if (g->instanceBuffer[p] == instances && g->instanceBase[p] == base) return;
    g->instanceBuffer[p] = instances;
    g->instanceBase[p] = base;
    glBindBuffer(GL_ARRAY_BUFFER, instances);
    for (unsigned col = 0; col < 4; ++col)
        pointInstances(4 + col, 4, base + offsetof(InstanceData, model) + col * sizeof(Vec4));
    if (pass == MeshPass::Depth) return;
    pointInstances(8, 4, base + offsetof(InstanceData, color));
    pointInstances(9, 4, base + offsetof(InstanceData, emission));
}

void forgetInstancePointers() {
    ++instanceEpoch;
}

void bindTexture(Texture& t) {
    // An old name is replaced without a delete because its context is gone.
    if (!t.glName || t.glGeneration != gl::generation()) {
        glGenTextures(1, &t.glName);
        t.glGeneration = gl::generation();
        t.uploadedVersion = 0;
    }
    glBindTexture(GL_TEXTURE_2D, t.glName);
    // Wrap mode is applied only along with an upload, so changing repeat alone has no effect until
    // the version changes.
    if (t.uploadedVersion == t.version()) return;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 t.pixels().data());
    const GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    // The minifying filter reads mipmaps, so they are rebuilt after each upload.
    glGenerateMipmap(GL_TEXTURE_2D);
    t.uploadedVersion = t.version();
}

}  // namespace rf
