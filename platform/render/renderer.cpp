/*
 * Draws a scene together with the persistent scene through OpenGL ES 3. init() builds the shaders
 * and GL objects once, and drawScene() then runs a frame: pick a target, gather visible meshes and
 * shadow casters into batches, refresh the shadow map, draw opaque meshes, sky and blended things,
 * copy the result to the window and put the UI on top. State lives in Impl, which the passes
 * share, including the GL state one pass leaves for the next, so their order matters. Lit shader
 * variants are compiled on first use, and a frame number limits the upload of their common
 * uniforms to once per frame.
 */
#include "platform/render/renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/frustum.h"
#include "platform/render/gl_context.h"
#include "platform/render/gpu_resources.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_world.h"
#include "platform/render/renderer_impl.h"
#include "platform/render/shaders.h"
#include "platform/render/shadow_cache.h"
#include "platform/render/sky_grid.h"
#include "platform/ui/ui_canvas.h"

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

// Returns an empty string when no name can be had. In a browser the unmasked name comes first,
// since init() looks in it for software rasterisers.
std::string rendererName() {
#ifdef __EMSCRIPTEN__
    char* unmasked = rf_unmasked_webgl_renderer();
    const std::string browserName = unmasked ? unmasked : "";
    // allocateUTF8 hands over heap memory, so it is freed here, after browserName has taken its
    // copy.
    std::free(unmasked);
    if (!browserName.empty()) return browserName;
#endif
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

void setVec3(int loc, const Vec3& v) {
    glUniform3f(loc, v.x, v.y, v.z);
}
void setColor3(int loc, const Color& c) {
    glUniform3f(loc, c.r, c.g, c.b);
}

// One shared default material. Shadow casters are batched under it whatever their own material is,
// because the depth pass reads no material; mesh particles without a material use it as well.
const Material& casterMaterial() {
    static const Material m;
    return m;
}

// The order of worlds decides before the tag does: an enabled untagged camera in the first world
// wins over a tagged one in the second.
Camera* findCamera(const std::vector<RenderWorld*>& worlds) {
    for (RenderWorld* w : worlds)
        if (Camera* c = w->mainCamera()) return c;
    return nullptr;
}

Light* findSun(const std::vector<RenderWorld*>& worlds) {
    for (RenderWorld* w : worlds)
        if (Light* l = w->sun()) return l;
    return nullptr;
}

}  // namespace

Renderer& Renderer::get() {
    static Renderer r;
    return r;
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::ready() const {
    return impl_->ready;
}
const FrameStats& Renderer::lastFrame() const {
    return impl_->stats;
}

// Needs a current GL context. A repeated call after success returns true at once and ignores its
// argument; ready is set only near the end, so after a failure drawScene() draws nothing.
bool Renderer::init(int shadowMapSize) {
    Impl& r = *impl_;
    if (r.ready) return true;
    if (!r.litShader(kLitFlag | kShadowedFlag) ||
        !r.depth.build("depth", shaders::kDepthVertex, shaders::kDepthFragment) ||
        !r.sky.build("sky", shaders::kSkyVertex, shaders::kSkyFragment) ||
        !r.upscale.build("upscale", shaders::kUpscaleVertex, shaders::kUpscaleFragment))
        return false;
    // One program per value of QUAD_TEXT, chosen at compile time. The version line is put in front
    // here because GLSL ES demands it before the defines.
    for (int text = 0; text < int(r.quad.size()); ++text) {
        const std::string fs = "#version 300 es\n#define QUAD_TEXT " + std::to_string(text) + "\n" +
                               shaders::kQuadFragment;
        if (!r.quad[std::size_t(text)].build("quad", shaders::kQuadVertex, fs.c_str()))
            return false;
    }
    for (int mode = 0; mode < int(r.ui.size()); ++mode) {
        const std::string fs = "#version 300 es\n#define UI_MODE " + std::to_string(mode) + "\n" +
                               shaders::kUiFragment;
        if (!r.ui[std::size_t(mode)].build("ui", shaders::kUiVertex, fs.c_str())) return false;
    }
    r.shadowSize = shadowMapSize;
    // A software rasteriser pays per pixel for every shadow compare and every sample; a GPU
    // does not notice them.
    const std::string renderer = rendererName();
    r.software = renderer.find("llvmpipe") != std::string::npos ||
                 renderer.find("softpipe") != std::string::npos ||
                 renderer.find("SwiftShader") != std::string::npos ||
                 renderer.find("Software") != std::string::npos;
    log::info("renderer: {}{}", renderer, r.software ? " (software)" : "");
    glGenTextures(1, &r.shadowTexture);
    glBindTexture(GL_TEXTURE_2D, r.shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, r.shadowSize, r.shadowSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // With the compare mode set below, linear filtering blends the results of neighbouring depth
    // comparisons rather than the depths themselves, which softens shadow edges.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a lookup return the outcome of "reference <= stored depth": 1 where nothing nearer to
    // the light was recorded, 0 in shadow.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &r.shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, r.shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, r.shadowTexture, 0);
    // The framebuffer has depth but no colour attachment, so drawing to and reading from colour
    // are both switched off.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        log::error("renderer: the shadow framebuffer is incomplete");
        return false;
    }
    glGenBuffers(1, &r.instanceBuffer);
    {
        // The sky grid never changes, so it is uploaded once; drawScene() later picks a range of
        // its rows.
        const std::vector<Vec2> grid = sky::gridVertices();
        glGenVertexArrays(1, &r.skyVao);
        glGenBuffers(1, &r.skyBuffer);
        glBindVertexArray(r.skyVao);
        glBindBuffer(GL_ARRAY_BUFFER, r.skyBuffer);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(grid.size() * sizeof(Vec2)), grid.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);
    }

    // No attributes are set up for this one: the upscale pass draws its triangle without vertex
    // data.
    glGenVertexArrays(1, &r.emptyVao);
    glGenVertexArrays(1, &r.quadVao);
    glGenBuffers(1, &r.quadBuffer);
    glBindVertexArray(r.quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, r.quadBuffer);
    {
        // glVertexAttribPointer stores the currently bound array buffer in the bound vertex array,
        // so both binds above must come first. Locations 0 to 4 have to agree with the quad vertex
        // shader.
        const auto stride = GLsizei(sizeof(QuadVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              (void*)offsetof(QuadVertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(QuadVertex, uv));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(QuadVertex, color));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                              (void*)offsetof(QuadVertex, outline));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(QuadVertex, mode));
    }
    glGenVertexArrays(1, &r.uiVao);
    glGenBuffers(1, &r.uiBuffer);
    glBindVertexArray(r.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, r.uiBuffer);
    {
        // Same scheme for the UI, with locations 0 to 6. A field added to UiVertex needs an
        // attribute here and an input in the UI vertex shader.
        const auto stride = GLsizei(sizeof(UiVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                              (void*)offsetof(UiVertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(UiVertex, uv));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(UiVertex, color));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(UiVertex, outline));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(UiVertex, local));
        glEnableVertexAttribArray(5);
        glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(UiVertex, shape));
        glEnableVertexAttribArray(6);
        glVertexAttribPointer(6, 1, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(UiVertex, mode));
    }
    // Unbinds the vertex array so that later attribute calls cannot alter the UI layout by
    // accident.
    glBindVertexArray(0);
    r.whiteTexture = textures::white();
    // Must precede setMultisample(), which asks the driver for its sample limit only when ready
    // and would otherwise clamp the request to 0.
    r.ready = true;
    setShadowTaps(r.software ? 1 : 4);
#ifdef __EMSCRIPTEN__
    // The page's canvas is multisampled by the browser already.
    setMultisample(0);
#else
    setMultisample(r.software ? 0 : 4);
#endif
    return true;
}

// Only stores the value, held between 0.25 and 1. The next drawScene() sees the changed size in
// bindSceneTarget() and rebuilds the target there.
void Renderer::setSceneScale(float scale) {
    impl_->sceneScale = std::clamp(scale, 0.25f, 1.0f);
}
float Renderer::sceneScale() const {
    return impl_->sceneScale;
}
// Clamps the request to the driver's limit: 8 samples with a limit of 4 become 4. Before init()
// the limit counts as 0, so the result is 0 too. A single sample brings no smoothing and is stored
// as 0, which means off.
void Renderer::setMultisample(int samples) {
    Impl& r = *impl_;
    int most = 0;
    if (r.ready) glGetIntegerv(GL_MAX_SAMPLES, &most);
    r.multisample = std::clamp(samples, 0, std::max(most, 0));
    if (r.multisample == 1) r.multisample = 0;
}
int Renderer::multisample() const {
    return impl_->multisample;
}
bool Renderer::softwareRasterizer() const {
    return impl_->software;
}

// Rounds down to a supported count: 3 becomes 2, 7 becomes 4, and 0 or less becomes 1. The count
// is compiled into the shadowed programs as SHADOW_TAPS, so a change has to discard them.
void Renderer::setShadowTaps(int taps) {
    Impl& r = *impl_;
    const int t = taps >= 4 ? 4 : taps >= 2 ? 2 : 1;
    if (t == r.shadowTaps) return;
    r.shadowTaps = t;
    // The shadowed programs are compiled again on their next use.
    for (unsigned flags = 0; flags < r.litVariants.size(); ++flags)
        if (flags & kShadowedFlag) r.litVariants[flags].reset();
}
int Renderer::shadowTaps() const {
    return impl_->shadowTaps;
}
void Renderer::setPassTiming(bool on) {
    impl_->passTiming = on;
}

// Writes the milliseconds since the previous lap and restarts the clock, so successive laps split
// the frame into passes. glFinish() waits for the GPU; without it the time would cover little more
// than issuing the commands. With timing off, the target value is left alone.
void Renderer::Impl::lap(double& into) {
    if (!passTiming) return;
    glFinish();
    const auto now = std::chrono::steady_clock::now();
    into = std::chrono::duration<double, std::milli>(now - lapStart).count();
    lapStart = now;
}

// Binds the framebuffer the scene is drawn into and returns its id, 0 for the window. sceneW and
// sceneH receive the size to draw at, rounded to the nearest pixel and at least 1: a width of 801
// at scale 0.5 gives 400.5 + 0.5, so 401.
unsigned Renderer::Impl::bindSceneTarget(int width, int height, int& sceneW, int& sceneH) {
    const bool scaled = sceneScale < 1.0f;
    sceneW = scaled ? std::max(1, int(float(width) * sceneScale + 0.5f)) : width;
    sceneH = scaled ? std::max(1, int(float(height) * sceneScale + 0.5f)) : height;
    // Full resolution without multisampling needs no intermediate image, so a target left from
    // earlier settings is freed and the window is drawn to directly.
    if (!scaled && multisample == 0) {
        if (sceneFbo) releaseSceneTarget();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return 0;
    }
    // The target is kept across frames and rebuilt when it is absent, when the size differs or
    // when multisampling was switched on or off.
    if (sceneFbo == 0 || sceneW != sceneWidth || sceneH != sceneHeight ||
        (multisample > 0) != (multisampleFbo != 0)) {
        releaseSceneTarget();
        if (!makeSceneTarget(sceneW, sceneH)) {
            releaseSceneTarget();
            // Both settings are reset, not just bypassed, so the next frame takes the direct path
            // above instead of failing on the same target again.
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

// On failure the objects made so far stay in their members; bindSceneTarget() then calls
// releaseSceneTarget() to free them.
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
    // Without multisampling the scene is drawn straight into the colour texture, so the depth
    // buffer is attached to the same framebuffer.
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
    // Here sceneFbo keeps just the colour texture, and depth belongs to the multisampled
    // framebuffer. Colour and depth must have equal sample counts for it to be complete, and the
    // colour format has to match the texture's for the resolve blit.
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

// Deletes whatever exists, so it also works on a half-built target. Zeroed ids and sizes make
// bindSceneTarget() build anew when it next needs one.
void Renderer::Impl::releaseSceneTarget() {
    if (sceneFbo) glDeleteFramebuffers(1, &sceneFbo);
    if (sceneColor) glDeleteTextures(1, &sceneColor);
    if (sceneDepth) glDeleteRenderbuffers(1, &sceneDepth);
    if (multisampleFbo) glDeleteFramebuffers(1, &multisampleFbo);
    if (multisampleColor) glDeleteRenderbuffers(1, &multisampleColor);
    sceneFbo = sceneColor = sceneDepth = multisampleFbo = multisampleColor = 0;
    sceneWidth = sceneHeight = 0;
}

// GL names mean nothing once the context is gone, so they are deleted only while it lives. The
// fresh Impl returns everything to the state before init(), settings such as scale and pass timing
// included, and init() may then be called again.
void Renderer::shutdown() {
    Impl& r = *impl_;
    if (!r.ready) return;
    if (gl::contextAlive()) {
        r.releaseSceneTarget();
        glDeleteFramebuffers(1, &r.shadowFbo);
        glDeleteTextures(1, &r.shadowTexture);
        glDeleteBuffers(1, &r.instanceBuffer);
        glDeleteBuffers(1, &r.quadBuffer);
        glDeleteBuffers(1, &r.uiBuffer);
        glDeleteBuffers(1, &r.skyBuffer);
        glDeleteVertexArrays(1, &r.skyVao);
        glDeleteVertexArrays(1, &r.quadVao);
        glDeleteVertexArrays(1, &r.emptyVao);
        glDeleteVertexArrays(1, &r.uiVao);
    }
    impl_ = std::make_unique<Impl>();
}

// Returns the program for a combination of flags, compiling it on first request; the flags serve
// directly as the index into litVariants. After a failed build the slot stays empty, so the result
// is nullptr and the next request tries again.
Shader* Renderer::Impl::litShader(unsigned flags) {
    std::unique_ptr<Shader>& slot = litVariants[flags];
    if (slot) return slot.get();
    // The flags become defines in front of both stages, so vertex and fragment shader agree on
    // which inputs and outputs exist.
    std::string defines = "#version 300 es\n";
    if (flags & kLitFlag) defines += "#define LIT\n";
    if (flags & kShadowedFlag)
        defines += "#define SHADOWED\n#define SHADOW_TAPS " + std::to_string(shadowTaps) + "\n";
    if (flags & kSpecularFlag) defines += "#define SPECULAR\n";
    if (flags & kTexturedFlag) defines += "#define TEXTURED\n";
    auto shader = std::make_unique<Shader>();
    const std::string vs = defines + shaders::kLitVertex;
    const std::string fs = defines + shaders::kLitFragment;
    if (!shader->build("lit", vs.c_str(), fs.c_str())) return nullptr;
    slot = std::move(shader);
    return slot.get();
}

// Makes the variant current and fills in the values that hold for the whole frame. Uniforms stay
// with their program, so if this variant was already filled under the current frameNumber, the
// upload is skipped.
Shader* Renderer::Impl::useLit(unsigned flags, const LitFrame& f) {
    Shader* s = litShader(flags);
    if (!s) return nullptr;
    s->use();
    if (litFrameSet[flags] == frameNumber) return s;
    litFrameSet[flags] = frameNumber;
    glUniformMatrix4fv(s->uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(f.viewProj));
    glUniformMatrix4fv(s->uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(f.shadowMatrix));
    setVec3(s->uniform("uCameraPos"), f.cameraPos);
    setVec3(s->uniform("uSunDir"), f.toSun);
    setColor3(s->uniform("uSunColor"), f.sunColor);
    setColor3(s->uniform("uAmbientSky"), f.env->ambientSky);
    setColor3(s->uniform("uAmbientGround"), f.env->ambientGround);
    setColor3(s->uniform("uFogColor"), f.env->fogColor);
    // Passes the start and the inverse length of the fog, sparing the shader a division: 30 to 120
    // gives 30 and 1/90. The lower bound of 0.001 prevents a division by zero when the two
    // distances are equal, and a negative length when they are swapped.
    glUniform2f(s->uniform("uFogRange"), f.env->fogStart,
                1.0f / std::max(f.env->fogEnd - f.env->fogStart, 1e-3f));
    glUniform1f(s->uniform("uShadowStrength"), f.shadowStrength);
    // Size of one shadow texel in texture coordinates, for example 1/1024 for a map 1024 texels
    // wide.
    if (flags & kShadowedFlag) glUniform1f(s->uniform("uShadowTexel"), 1.0f / float(shadowSize));
    glUniform1i(s->uniform("uTexture"), 0);
    glUniform1i(s->uniform("uShadowMap"), 1);
    return s;
}

// Draws each batch with one instanced call. A null lit means the depth pass: the program bound by
// the caller stays in use and shading, textures and blending are skipped.
void Renderer::Impl::drawBatches(const std::vector<const Batch*>& batches, const LitFrame* lit) {
    // All instances of the pass go up in one buffer; each batch points at its slice.
    instanceScratch.clear();
    for (const Batch* b : batches)
        instanceScratch.insert(instanceScratch.end(), b->instances.begin(), b->instances.end());
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Replaces the buffer's whole store per pass, which lets the driver hand out new memory
    // instead of waiting for draws that still read the old contents.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceScratch.size() * sizeof(InstanceData)),
                 instanceScratch.data(), GL_STREAM_DRAW);
    std::size_t first = 0;
    const auto stride = GLsizei(sizeof(InstanceData));
    for (const Batch* b : batches) {
        const Mesh& mesh = *b->key.mesh;
        const Submesh sub = mesh.submesh(b->key.submesh);
        bindMesh(mesh);
        // Attribute pointers take the array buffer bound at that moment, so the instance buffer is
        // bound again after bindMesh().
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        // OpenGL ES 3.0 has no base-instance argument for draws, so the attribute pointers
        // themselves are moved to the slice: with first = 10 they start 10 * sizeof(InstanceData)
        // bytes into the buffer.
        const std::size_t base = first * sizeof(InstanceData);
        // A 4x4 matrix does not fit one attribute, so its columns occupy locations 4, 5, 6 and 7.
        for (int col = 0; col < 4; ++col)
            glVertexAttribPointer(
                4 + col, 4, GL_FLOAT, GL_FALSE, stride,
                (void*)(base + offsetof(InstanceData, model) + col * sizeof(Vec4)));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                              (void*)(base + offsetof(InstanceData, color)));
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                              (void*)(base + offsetof(InstanceData, emission)));
        if (lit) {
            const BatchKey& k = b->key;
            // Picks the smallest variant that suffices: unlit batches get neither shadows nor
            // specular, and a specular of 0 leaves the highlight code out.
            unsigned flags = 0;
            if (k.shading == Shading::Lit) {
                flags |= kLitFlag;
                if (lit->shadows) flags |= kShadowedFlag;
                if (k.specular > 0.0f) flags |= kSpecularFlag;
            }
            if (k.texture) flags |= kTexturedFlag;
            Shader* shader = useLit(flags, *lit);
            if (!shader) continue;
            if (flags & kSpecularFlag) {
                glUniform1f(shader->uniform("uSpecular"), k.specular);
                glUniform1f(shader->uniform("uShininess"), std::max(k.shininess, 1.0f));
            }
            if (k.texture) {
                glActiveTexture(GL_TEXTURE0);
                bindTexture(const_cast<Texture&>(*k.texture));
            }
            // Additive blending adds colour but keeps the destination alpha. Opaque batches set no
            // function, which does not matter in their pass because blending is disabled there.
            if (k.blend == BlendMode::Additive)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            else if (k.blend == BlendMode::Transparent)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                    GL_ONE_MINUS_SRC_ALPHA);
        }
        // The index offset is given in bytes: a submesh starting at index 36 begins at byte 144,
        // with 4 bytes per index.
        glDrawElementsInstanced(GL_TRIANGLES, GLsizei(sub.indexCount), GL_UNSIGNED_INT,
                                (void*)(std::size_t(sub.firstIndex) * sizeof(std::uint32_t)),
                                GLsizei(b->instances.size()));
        ++stats.drawCalls;
        first += b->instances.size();
    }
}

// Draws the casters touching one rectangle of the shadow map, or the whole list when within is
// null. A caster that spans two redrawn rectangles is drawn for both and counted twice in the
// statistics.
void Renderer::Impl::drawCasters(const TexelRect* within) {
    casters.begin();
    for (const ShadowCaster& c : shadowCasters)
        if (!within || c.rect.intersects(*within)) {
            casters.add(*c.mesh, c.submesh, casterMaterial(), c.model);
            ++stats.shadowCastersDrawn;
        }
    drawBatches(casters.nonEmpty(), nullptr);
}

// Call with the GL context current. An uninitialised renderer or an empty window, such as a
// minimised one, returns early and leaves the previous frame's statistics in place.
void Renderer::drawScene(Scene& scene, int width, int height) {
    Impl& r = *impl_;
    if (!r.ready || width <= 0 || height <= 0) return;
    r.stats = {};
    // With pass timing on, the previous frame's work is finished before this one's clock starts.
    double previousFrame = 0;
    r.lap(previousFrame);
    // The given scene comes first, so its environment, camera and sun take precedence. The
    // persistent scene is added only when it is a different one, or its contents would be drawn
    // twice.
    std::vector<RenderWorld*> worlds{&scene.service<RenderWorld>()};
    Scene& persistent = Engine::get().persistentScene();
    if (&persistent != &scene) worlds.push_back(&persistent.service<RenderWorld>());
    // Done before the lists are read, so an object that changed scene is found in the world it now
    // belongs to.
    for (RenderWorld* w : worlds) w->rehomeMovedComponents();
    const Environment& env = worlds.front()->environment;

    int sceneW = width, sceneH = height;
    const unsigned target = r.bindSceneTarget(width, height, sceneW, sceneH);
    glViewport(0, 0, sceneW, sceneH);
    // glClear obeys the depth and colour masks, so both are opened before anything is cleared.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    Camera* cam = findCamera(worlds);
    // Without a camera there is nothing to project, so the window itself is filled with the
    // horizon colour and the UI still appears, for instance on a pure menu scene.
    if (!cam) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glClearColor(env.skyHorizon.r, env.skyHorizon.g, env.skyHorizon.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        r.uiList.clear();
        buildUiDrawList(scene, r.uiList);
        drawUi(r.uiList, width, height);
        return;
    }
    // The camera is given the window size rather than the scaled one, and before its matrices are
    // read.
    cam->setPixelSize(width, height);
    const Mat4 viewProj = cam->viewProjection();
    const Frustum frustum(viewProj);
    const Light* sun = findSun(worlds);
    const bool shadows = sun && sun->shadows;
    ShadowBox shadow;
    if (shadows) {
        ViewVolume view;
        view.position = cam->transform().position();
        view.rotation = cam->transform().rotation();
        view.fieldOfView = cam->fieldOfView;
        view.aspect = cam->aspect();
        view.near = cam->nearClip;
        // Shadows need not reach beyond what the camera shows: a shadow distance of 80 with a far
        // clip of 50 is fitted to 50.
        view.reach = std::min(sun->shadowDistance, cam->farClip);
        shadow = r.shadowCache.fit(view, sun->direction(), r.shadowSize);
    } else {
        // While shadows are off the map is not refreshed, so the cache must forget its contents
        // before they could be reused.
        r.shadowCache.invalidate();
    }

    // Gather.
    r.opaque.begin();
    r.blended.begin();
    r.shadowCasters.clear();
    for (RenderWorld* w : worlds) {
        for (MeshRenderer* m : w->meshRenderers()) {
            if (!m->enabled || !m->mesh || m->mesh->indices.empty()) continue;
            const Mat4& model = m->transform().localToWorld();
            const Aabb box = transformAabb(m->mesh->bounds(), model);
            // Visibility and casting are tested separately, because an object outside the view can
            // still throw its shadow into it. Such a mesh is kept as a caster but not drawn.
            const bool visible = frustum.intersects(box);
            Aabb lightBounds;
            // Bounding an already transformed box gives a somewhat larger box, which may keep a
            // caster needlessly but does not lose one. Without shadows the default box stays and
            // has to fail valid().
            if (shadows && m->castShadows) lightBounds = transformAabb(box, shadow.lightView);
            const bool casts = lightBounds.valid() && shadow.box.intersects(lightBounds);
            if (!visible && !casts) continue;
            const TexelRect texels = casts ? casterTexels(shadow, lightBounds) : TexelRect{};
            // The component and the submesh name a caster across frames; a mesh has far fewer
            // than 256 submeshes.
            const std::uint64_t key = m->instanceId() << 8;
            const std::size_t subs = m->mesh->submeshCount();
            // The key packs the submesh into the low 8 bits: submesh 2 of component 5 gets 5 * 256
            // + 2 = 1282.
            for (std::size_t i = 0; i < subs; ++i) {
                const Material& mat = m->materialForSubmesh(i);
                if (visible)
                    (mat.blend == BlendMode::Opaque ? r.opaque : r.blended)
                        .add(*m->mesh, std::uint32_t(i), mat, model);
                // Blended submeshes throw no shadow. A shadow proxy replaces the mesh as a whole,
                // so it is added once, along with submesh 0, rather than once per submesh.
                if (casts && mat.blend == BlendMode::Opaque) {
                    const Mesh* proxy = m->mesh->shadowMesh.get();
                    if (!proxy)
                        r.shadowCasters.push_back({key | i, m->mesh.get(), m->mesh->version(),
                                                   std::uint32_t(i), model, texels});
                    else if (i == 0)
                        r.shadowCasters.push_back({key, proxy, proxy->version(), 0, model, texels});
                }
            }
        }
        for (ParticleSystem* ps : w->particleSystems()) {
            // Other render modes are not gathered here. Mesh particles skip the view test and go
            // into the opaque batches one by one, using submesh 0 of their mesh.
            if (ps->renderMode != ParticleRenderMode::Mesh || !ps->mesh) continue;
            const Material& mat = ps->material ? *ps->material : casterMaterial();
            for (const Particle& p : ps->particles()) {
                // t is the share of life used up, and size moves linearly from p.size to p.size *
                // endSize: with endSize 0.5, a half-aged particle has 0.75 of its starting size.
                const float t = p.age / p.lifetime;
                const float size = p.size * (1.0f + (ps->endSize - 1.0f) * t);
                const Mat4 model =
                    composeTrs(p.position, angleAxis(p.angle, p.spinAxis), Vec3(size));
                r.opaque.add(*ps->mesh, 0, mat, model, p.color);
                if (shadows && ps->castShadows) {
                    // Particles also prefer the mesh's proxy. Their caster key is 0, since unlike
                    // mesh renderers they supply no instance id.
                    const Mesh& caster = ps->mesh->shadowMesh ? *ps->mesh->shadowMesh : *ps->mesh;
                    const Aabb lightBounds =
                        transformAabb(transformAabb(caster.bounds(), model), shadow.lightView);
                    if (shadow.box.intersects(lightBounds))
                        r.shadowCasters.push_back({0, &caster, caster.version(), 0, model,
                                                   casterTexels(shadow, lightBounds)});
                }
            }
        }
    }
    r.stats.instances = int(r.opaque.instanceCount() + r.blended.instanceCount());
    r.stats.shadowCasters = int(r.shadowCasters.size());
    r.lap(r.stats.gatherMs);

    // Set afresh because the previous frame ends with blending, culling and possibly the depth
    // test switched off.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our view mirrors z (cameras look down +z), which turns outward faces clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    // Shadow map.
    if (shadows) {
        // The plan says whether the map must be redrawn completely or just in some rectangles;
        // texels outside those keep their depths from earlier frames.
        const ShadowPlan plan = r.shadowCache.plan(r.shadowCasters);
        glBindFramebuffer(GL_FRAMEBUFFER, r.shadowFbo);
        glViewport(0, 0, r.shadowSize, r.shadowSize);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        // The light view does not mirror: outward faces are counter-clockwise there.
        glFrontFace(GL_CCW);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes the stored depths slightly away from the light, more so on steep surfaces, so
        // that a lit surface does not shadow itself through rounding.
        glPolygonOffset(2.0f, 4.0f);
        r.depth.use();
        glUniformMatrix4fv(r.depth.uniform("uViewProj"), 1, GL_FALSE,
                           glm::value_ptr(shadow.viewProj));
        if (plan.full) {
            glClear(GL_DEPTH_BUFFER_BIT);
            r.drawCasters(nullptr);
        } else {
            // The scissor limits both the clear and the drawing; a viewport alone would not hold
            // back glClear. A rectangle from (100, 200) to (164, 232) gives a scissor 64 wide and
            // 32 high.
            glEnable(GL_SCISSOR_TEST);
            for (const TexelRect& rect : plan.redraw) {
                glScissor(rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0);
                glClear(GL_DEPTH_BUFFER_BIT);
                r.drawCasters(&rect);
            }
            // Left on, the scissor would also cut the scene's clear and draws below to the last
            // rectangle.
            glDisable(GL_SCISSOR_TEST);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glFrontFace(GL_CW);
        // Colour writes must be back before the scene's clear, which would otherwise leave the old
        // image standing.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        r.lap(r.stats.shadowMs);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, sceneW, sceneH);
    }
    // The sky's flat colour far below the horizon, where the sky pass leaves out its rows.
    glClearColor(env.skyGround.r, env.skyGround.g, env.skyGround.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Opaque scene.
    const Vec3 camPos = cam->transform().position();
    // The shaders take the direction towards the sun, hence the minus sign. Without a light, a
    // fixed direction and a light grey keep the scene readable.
    const Vec3 toSun = sun ? -sun->direction() : glm::normalize(Vec3(0.3f, 1.0f, -0.5f));
    const Color sunColor = sun ? sun->color * sun->intensity : Color(0.9f, 0.9f, 0.9f);
    // Maps clip coordinates from -1..1 to the 0..1 range of texture lookups and stored depth:
    // halve, then add 0.5, so -1 becomes 0 and 1 stays 1. The scale has to be applied first.
    const Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    // Must change before the first batch, since useLit() compares it to decide whether a program
    // still holds last frame's values.
    ++r.frameNumber;
    LitFrame frame;
    frame.viewProj = viewProj;
    frame.shadowMatrix = bias * shadow.viewProj;
    frame.cameraPos = camPos;
    frame.toSun = toSun;
    frame.sunColor = sunColor;
    frame.env = &env;
    frame.shadows = shadows;
    frame.shadowStrength = shadows ? sun->shadowStrength : 0.0f;
    // The shadow map sits on unit 1, as useLit() tells the shaders. Unit 0 is made active again
    // because material textures go there.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, r.shadowTexture);
    glActiveTexture(GL_TEXTURE0);
    // Near batches go first so that the depth test can reject hidden pixels behind them before
    // they are shaded.
    r.drawBatches(r.opaque.nearestFirst(camPos), &frame);
    r.lap(r.stats.opaqueMs);

    // Sky where nothing was drawn.
    glDepthFunc(GL_LEQUAL);
    // The depth function above accepts equality, so a sky lying on the far plane passes against
    // the cleared depth of 1. Depth writes stay off from here through the blended passes.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    r.sky.use();
    const Mat4 invViewProj = glm::inverse(viewProj);
    glUniformMatrix4fv(r.sky.uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(invViewProj));
    setVec3(r.sky.uniform("uCameraPos"), camPos);
    setColor3(r.sky.uniform("uTop"), env.skyTop);
    setColor3(r.sky.uniform("uHorizon"), env.skyHorizon);
    setColor3(r.sky.uniform("uGround"), env.skyGround);
    setVec3(r.sky.uniform("uSunDir"), toSun);
    setColor3(r.sky.uniform("uSunColor"), sunColor);
    glBindVertexArray(r.skyVao);
    // Rows before firstRow are left to the clear colour. A result of 3 skips 3 * kVerticesPerRow
    // vertices, and kRows means that no sky is drawn at all.
    const int firstRow = sky::firstVisibleRow(invViewProj, camPos, toSun);
    if (firstRow < sky::kRows) {
        glDrawArrays(GL_TRIANGLES, firstRow * sky::kVerticesPerRow,
                     (sky::kRows - firstRow) * sky::kVerticesPerRow);
        ++r.stats.drawCalls;
    }
    r.lap(r.stats.skyMs);

    // Blended meshes, then sprites, particles and texts.
    glEnable(GL_BLEND);
    // Colour is mixed by alpha, while alpha itself accumulates as coverage: 0.5 over 0.5 gives 0.5
    // + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are hidden by nearer opaque ones, but with depth writes still off they do
    // not hide each other.
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    r.drawBatches(r.blended.nonEmpty(), &frame);
    // Flat quads would vanish when seen from behind, so culling is off for them.
    glDisable(GL_CULL_FACE);
    r.drawWorldQuads(worlds, *cam, viewProj);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    r.lap(r.stats.blendedMs);

    // A multisampled renderbuffer cannot be sampled as a texture, so its samples are first
    // averaged into sceneColor. OpenGL ES requires equal source and destination rectangles for
    // this, so scaling is left to the next step.
    if (target != 0 && target == r.multisampleFbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, r.multisampleFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, r.sceneFbo);
        glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, sceneW, sceneH, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    if (target != 0) {
        // A blit that scales is a slow path in software drivers; a textured triangle is not.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        r.upscale.use();
        glUniform1i(r.upscale.uniform("uScene"), 0);
        glActiveTexture(GL_TEXTURE0);
        // The texture's linear filter does the enlarging when the scene was drawn at a smaller
        // size.
        glBindTexture(GL_TEXTURE_2D, r.sceneColor);
        glBindVertexArray(r.emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        ++r.stats.drawCalls;
    }
    r.lap(r.stats.resolveMs);

    // The overlay of both scenes, over everything.
    r.uiList.clear();
    // The UI is drawn at window size after the upscale, so text stays sharp at a reduced scene
    // scale. The persistent scene's entries are added after those of the drawn scene.
    buildUiDrawList(scene, r.uiList);
    if (&persistent != &scene) buildUiDrawList(persistent, r.uiList);
    drawUi(r.uiList, width, height);
    r.lap(r.stats.uiMs);
}

}  // namespace rf
