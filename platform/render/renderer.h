#pragma once
// Draws scenes with GLES 3.0: a shadow map from the sun, the opaque scene in instanced batches,
// the sky behind it, then blended and additive meshes, sprites, particles and world texts, and
// finally the UI draw list on top. One renderer per GL context; init() needs it current.
#include <memory>
#include <string>

#include "platform/core/scene.h"
#include "platform/ui/ui_draw_list.h"

namespace rf {

struct FrameStats {
    int drawCalls = 0;
    int instances = 0;
    int shadowCasters = 0;       // in the shadow map
    int shadowCastersDrawn = 0;  // drawn into it this frame: the map keeps what did not change
    // Milliseconds per pass, filled only while pass timing is on (see setPassTiming).
    double gatherMs = 0, shadowMs = 0, opaqueMs = 0, skyMs = 0, blendedMs = 0, resolveMs = 0,
           uiMs = 0;
};

class Renderer {
public:
    static Renderer& get();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the programs and makes the shadow map; false (logged) when the driver refuses.
    bool init(int shadowMapSize = 2048);
    // Frees every GL object; call while the context is still current.
    void shutdown();
    bool ready() const;

    // The active scene and the persistent one, through the main camera, on the whole
    // widthPx x heightPx framebuffer.
    void drawScene(Scene& scene, int widthPx, int heightPx);
    // Screen-space UI over whatever is drawn.
    void drawUi(const UiDrawList& list, int widthPx, int heightPx);
    const FrameStats& lastFrame() const;

    // The 3D scene can be drawn at a fraction of the screen's resolution and scaled up under
    // the full-resolution HUD: the software renderers of small machines spend their time per
    // pixel. 1 draws at full resolution; clamped to 0.25..1.
    void setSceneScale(float scale);
    float sceneScale() const;

    // Samples per pixel of the 3D scene (0: no multisampling), clamped to what the driver has.
    // init() picks 4 on a GPU and 0 on a software rasteriser, which pays for every sample.
    void setMultisample(int samples);
    int multisample() const;
    // Whether the driver rasterises on the CPU (llvmpipe, SwiftShader and the like).
    bool softwareRasterizer() const;

    // Shadow compares per shaded pixel: 1 (a bilinear compare), 2 (half a tent, alternating by
    // pixel) or 4 (a tent over 3x3 texels: smooth ledge edges). init() picks 4 on a GPU and 1
    // on a software rasteriser.
    void setShadowTaps(int taps);
    int shadowTaps() const;

    // Waits for the GPU after each pass to time it: for benchmarks only, it stalls the pipeline.
    void setPassTiming(bool on);

private:
    Renderer();
    ~Renderer();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Whether a GL renderer's name is one of a rasteriser on the CPU (llvmpipe, SwiftShader...).
bool softwareRendererName(const std::string& name);

// Reads the current framebuffer and writes it as a PNG; false when it cannot be written.
bool saveScreenshot(const std::string& path, int widthPx, int heightPx);

}  // namespace rf
