/*
 * Creates GPU copies of meshes and textures on first bind and refreshes them when they are stale.
 * Two stamps decide this: the generation tells whether the GL names belong to the present context,
 * and the version whether the contents match the CPU data. Both functions need a current context.
 */
#include "platform/render/gpu_resources.h"

#include <GLES3/gl3.h>

#include <cstddef>

#include "platform/render/gl_context.h"

namespace rf {

namespace {
void freeGpuMesh(GpuMesh* g) {
    // Names from an earlier context may since have been reused for other objects, so they are
    // deleted only if the generation matches. The struct itself is freed either way.
    if (g->generation == gl::generation()) {
        gl::deleteVertexArray(g->vao);
        gl::deleteBuffer(g->vbo);
        gl::deleteBuffer(g->ibo);
    }
    delete g;
}
}  // namespace

const GpuMesh& bindMesh(const Mesh& mesh) {
    GpuMesh* g = mesh.gpu();
    if (g && g->generation != gl::generation()) {
        mesh.setGpu({nullptr, freeGpuMesh});
        g = nullptr;
    }
    if (!g) {
        auto owned = std::unique_ptr<GpuMesh, void (*)(GpuMesh*)>(new GpuMesh, freeGpuMesh);
        g = owned.get();
        g->generation = gl::generation();
        glGenVertexArrays(1, &g->vao);
        glGenBuffers(1, &g->vbo);
        glGenBuffers(1, &g->ibo);
        // The VAO is bound first so that it records the index buffer and the attribute layout set
        // below.
        glBindVertexArray(g->vao);
        glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g->ibo);
        const auto stride = GLsizei(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, normal));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, color));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(Vertex, uv));
        for (unsigned a = 4; a <= 9; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        mesh.setGpu(std::move(owned));
    } else {
        glBindVertexArray(g->vao);
    }
    // A new GpuMesh has version 0 and a Mesh starts at 1, so the first bind uploads.
    if (g->version != mesh.version()) {
        // The VAO doesn't hold the array buffer binding, so it is set again; the index buffer
        // comes with the VAO.
        glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(Vertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                     GL_STATIC_DRAW);
        g->version = mesh.version();
    }
    return *g;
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
