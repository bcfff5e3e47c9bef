// Where the 3D scene is drawn: the screen itself, or an offscreen target at the scene scale
// (multisampled where asked), which the resolve pass brings to the screen.
#include <GLES3/gl3.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/render/renderer_impl.h"

namespace rf {

unsigned Renderer::Impl::bindSceneTarget(int width, int height, int& sceneW, int& sceneH) {
    const bool scaled = sceneScale < 1.0f;
    sceneW = scaled ? std::max(1, int(float(width) * sceneScale + 0.5f)) : width;
    sceneH = scaled ? std::max(1, int(float(height) * sceneScale + 0.5f)) : height;
    if (!scaled && multisample == 0) {
        if (sceneFbo) releaseSceneTarget();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return 0;
    }
    if (sceneFbo == 0 || sceneW != sceneWidth || sceneH != sceneHeight ||
        (multisample > 0) != (multisampleFbo != 0)) {
        releaseSceneTarget();
        if (!makeSceneTarget(sceneW, sceneH)) {
            releaseSceneTarget();
            sceneScale = 1.0f;
            multisample = 0;
            sceneW = width;
            sceneH = height;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return 0;
        }
    }
    const unsigned fbo = multisampleFbo ? multisampleFbo : sceneFbo;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    return fbo;
}

bool Renderer::Impl::makeSceneTarget(int w, int h) {
    glGenTextures(1, &sceneColor);
    glBindTexture(GL_TEXTURE_2D, sceneColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &sceneFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
    sceneWidth = w;
    sceneHeight = h;
    const unsigned depthFormat = GL_DEPTH_COMPONENT24;
    if (multisample == 0) {
        glGenRenderbuffers(1, &sceneDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
        log::warn("the driver refuses a scaled scene target; drawing at full resolution");
        return false;
    }
    // Multisampled: the scene is drawn here and resolved into the colour texture.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log::warn("the driver refuses the scene's colour target; drawing without it");
        return false;
    }
    glGenRenderbuffers(1, &multisampleColor);
    glBindRenderbuffer(GL_RENDERBUFFER, multisampleColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, multisample, GL_RGBA8, w, h);
    glGenRenderbuffers(1, &sceneDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, multisample, depthFormat, w, h);
    glGenFramebuffers(1, &multisampleFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, multisampleFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              multisampleColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    log::warn("the driver refuses {}x multisampling; drawing without it", multisample);
    return false;
}

void Renderer::Impl::releaseSceneTarget() {
    if (sceneFbo) glDeleteFramebuffers(1, &sceneFbo);
    if (sceneColor) glDeleteTextures(1, &sceneColor);
    if (sceneDepth) glDeleteRenderbuffers(1, &sceneDepth);
    if (multisampleFbo) glDeleteFramebuffers(1, &multisampleFbo);
    if (multisampleColor) glDeleteRenderbuffers(1, &multisampleColor);
    sceneFbo = sceneColor = sceneDepth = multisampleFbo = multisampleColor = 0;
    sceneWidth = sceneHeight = 0;
}

void Renderer::Impl::resolvePass(const FrameView& v) {
    if (v.target != 0 && v.target == multisampleFbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampleFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFbo);
        glBlitFramebuffer(0, 0, v.sceneW, v.sceneH, 0, 0, v.sceneW, v.sceneH, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    if (v.target == 0) return;
    // A blit that scales is a slow path in software drivers; a textured triangle is not.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, v.width, v.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    upscale.use();
    glUniform1i(upscale.uniform("uScene"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneColor);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++stats.drawCalls;
}

}  // namespace rf
