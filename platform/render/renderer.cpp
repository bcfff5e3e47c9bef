#include "platform/render/renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>

#include "platform/core/engine.h"
#include "platform/render/renderer_impl.h"
#include "platform/render/texture.h"
#include "platform/ui/ui_canvas.h"

namespace rf {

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

bool Renderer::init(int shadowMapSize) {
    Impl& r = *impl_;
    if (r.ready) return true;
    if (!r.buildPrograms()) return false;
    r.shadowSize = shadowMapSize;
    r.detectSoftware();
    if (!r.makeShadowMap()) return false;
    r.makeVertexArrays();
    r.whiteTexture = textures::white();
    r.ready = true;
    setShadowTaps(r.software ? 1 : 4);
#ifdef __EMSCRIPTEN__
    // The page's canvas is multisampled by the browser where it draws on a GPU (web_page.cpp).
    setMultisample(0);
#else
    setMultisample(r.software ? 0 : 4);
#endif
    return true;
}

void Renderer::shutdown() {
    if (!impl_->ready) return;
    impl_->releaseAll();
    impl_ = std::make_unique<Impl>();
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

void Renderer::drawScene(Scene& scene, int width, int height) {
    Impl& r = *impl_;
    if (!r.ready || width <= 0 || height <= 0) return;
    r.stats = {};
    // With pass timing on, the previous frame's work is finished before this one's clock starts.
    double previousFrame = 0;
    r.lap(previousFrame);
    const FrameView view = r.beginFrame(scene, width, height);
    if (!view.camera) {
        r.clearWithoutCamera(view);
        drawUi(r.gatherUi(scene, false), width, height);
        return;
    }
    r.gather(view);
    r.lap(r.stats.gatherMs);
    r.setSceneState();
    if (r.shadowPass(view)) r.lap(r.stats.shadowMs);
    r.opaquePass(view);
    r.lap(r.stats.opaqueMs);
    r.skyPass(view);
    r.lap(r.stats.skyMs);
    r.blendedPass(view);
    r.lap(r.stats.blendedMs);
    r.resolvePass(view);
    r.lap(r.stats.resolveMs);
    drawUi(r.gatherUi(scene, true), width, height);
    r.lap(r.stats.uiMs);
}

const UiDrawList& Renderer::Impl::gatherUi(Scene& scene, bool withPersistent) {
    uiList.clear();
    buildUiDrawList(scene, uiList);
    Scene& persistent = Engine::get().persistentScene();
    if (withPersistent && &persistent != &scene) buildUiDrawList(persistent, uiList);
    return uiList;
}

}  // namespace rf
