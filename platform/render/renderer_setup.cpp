// What Renderer::init makes and Renderer::shutdown frees: the programs, the shadow map and the
// vertex arrays of the sky, the world quads and the UI.
#include <GLES3/gl3.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/gl_context.h"
#include "platform/render/gpu_resources.h"
#include "platform/render/renderer_impl.h"
#include "platform/render/shaders.h"
#include "platform/render/sky_grid.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <cstdlib>

// A browser names its WebGL renderer only through this extension; headless browsers draw with a
// software rasteriser behind it.
EM_JS(char*, rf_unmasked_webgl_renderer, (), {
    var ext = GLctx ? GLctx.getExtension("WEBGL_debug_renderer_info") : null;
    var name = ext ? GLctx.getParameter(ext.UNMASKED_RENDERER_WEBGL) : "";
    return allocateUTF8(name ? String(name) : "");
});
#endif

namespace rf {

namespace {

std::string rendererName() {
#ifdef __EMSCRIPTEN__
    char* unmasked = rf_unmasked_webgl_renderer();
    const std::string browserName = unmasked ? unmasked : "";
    std::free(unmasked);
    if (!browserName.empty()) return browserName;
#endif
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

// One float vector per vertex of the bound array buffer, into the bound vertex array.
void floatAttribute(unsigned index, int count, std::size_t stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, GLsizei(stride),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

bool softwareRendererName(const std::string& name) {
    for (const char* cpu : {"llvmpipe", "softpipe", "SwiftShader", "Software"})
        if (name.find(cpu) != std::string::npos) return true;
    return false;
}

bool Renderer::Impl::buildPrograms() {
    if (!litShader(kLitFlag | kShadowedFlag) ||
        !depth.build("depth", shaders::kDepthVertex, shaders::kDepthFragment) ||
        !sky.build("sky", shaders::kSkyVertex, shaders::kSkyFragment) ||
        !upscale.build("upscale", shaders::kUpscaleVertex, shaders::kUpscaleFragment))
        return false;
    for (int text = 0; text < int(quad.size()); ++text) {
        const std::string fs = "#version 300 es\n#define QUAD_TEXT " + std::to_string(text) + "\n" +
                               shaders::kQuadFragment;
        if (!quad[std::size_t(text)].build("quad", shaders::kQuadVertex, fs.c_str())) return false;
    }
    for (int mode = 0; mode < int(ui.size()); ++mode) {
        const std::string fs = "#version 300 es\n#define UI_MODE " + std::to_string(mode) + "\n" +
                               shaders::kUiFragment;
        if (!ui[std::size_t(mode)].build("ui", shaders::kUiVertex, fs.c_str())) return false;
    }
    return true;
}

void Renderer::Impl::detectSoftware() {
    // A software rasteriser pays per pixel for every shadow compare and every sample; a GPU
    // does not notice them.
    const std::string renderer = rendererName();
    software = softwareRendererName(renderer);
    log::info("renderer: {}{}", renderer, software ? " (software)" : "");
}

namespace {

// A depth texture of `size` texels a side as the only attachment of a new framebuffer.
bool makeDepthTarget(int size, unsigned& texture, unsigned& fbo) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

}  // namespace

bool Renderer::Impl::makeShadowMap() {
    if (makeDepthTarget(shadowSize, shadowTexture, shadowFbo) &&
        makeDepthTarget(shadowSize, staticShadowTexture, staticShadowFbo))
        return true;
    log::error("renderer: the shadow framebuffer is incomplete");
    return false;
}

void Renderer::Impl::makeVertexArrays() {
    glGenBuffers(1, &litInstances);
    glGenBuffers(1, &casterInstances);
    const std::vector<Vec2> grid = sky::gridVertices();
    glGenVertexArrays(1, &skyVao);
    glGenBuffers(1, &skyBuffer);
    glBindVertexArray(skyVao);
    glBindBuffer(GL_ARRAY_BUFFER, skyBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(grid.size() * sizeof(Vec2)), grid.data(),
                 GL_STATIC_DRAW);
    floatAttribute(0, 2, sizeof(Vec2), 0);

    glGenVertexArrays(1, &emptyVao);
    glGenVertexArrays(1, &quadVao);
    glGenBuffers(1, &quadBuffer);
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
    floatAttribute(0, 3, sizeof(QuadVertex), offsetof(QuadVertex, position));
    floatAttribute(1, 2, sizeof(QuadVertex), offsetof(QuadVertex, uv));
    floatAttribute(2, 4, sizeof(QuadVertex), offsetof(QuadVertex, color));
    floatAttribute(3, 4, sizeof(QuadVertex), offsetof(QuadVertex, outline));
    floatAttribute(4, 2, sizeof(QuadVertex), offsetof(QuadVertex, mode));

    glGenVertexArrays(1, &uiVao);
    glGenBuffers(1, &uiBuffer);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiBuffer);
    floatAttribute(0, 2, sizeof(UiVertex), offsetof(UiVertex, position));
    floatAttribute(1, 2, sizeof(UiVertex), offsetof(UiVertex, uv));
    floatAttribute(2, 4, sizeof(UiVertex), offsetof(UiVertex, color));
    floatAttribute(3, 4, sizeof(UiVertex), offsetof(UiVertex, outline));
    floatAttribute(4, 2, sizeof(UiVertex), offsetof(UiVertex, local));
    floatAttribute(5, 4, sizeof(UiVertex), offsetof(UiVertex, shape));
    floatAttribute(6, 1, sizeof(UiVertex), offsetof(UiVertex, mode));
    glBindVertexArray(0);
}

void Renderer::Impl::releaseAll() {
    if (!gl::contextAlive()) return;
    releaseSceneTarget();
    glDeleteFramebuffers(1, &shadowFbo);
    glDeleteTextures(1, &shadowTexture);
    glDeleteFramebuffers(1, &staticShadowFbo);
    glDeleteTextures(1, &staticShadowTexture);
    glDeleteBuffers(1, &litInstances);
    glDeleteBuffers(1, &casterInstances);
    forgetInstancePointers();
    glDeleteBuffers(1, &quadBuffer);
    glDeleteBuffers(1, &uiBuffer);
    glDeleteBuffers(1, &skyBuffer);
    glDeleteVertexArrays(1, &skyVao);
    glDeleteVertexArrays(1, &quadVao);
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteVertexArrays(1, &uiVao);
}

}  // namespace rf
