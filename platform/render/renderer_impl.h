#pragma once
// Internals of the Renderer shared by its passes.
#include <array>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/render/batcher.h"
#include "platform/render/render_world.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/render/shadow_cache.h"
#include "platform/render/texture.h"

namespace rf {

class Camera;
class Light;
class RenderWorld;
class Scene;
struct Environment;

// One vertex of a world-space quad (sprites, particles, texts).
struct QuadVertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;
    Vec4 outline;
    Vec2 mode;  // x: 0 texture, 1 distance-field text; y: outline width
};

// One vertex of a UI quad.
struct UiVertex {
    Vec2 position;
    Vec2 uv;
    Vec4 color;
    Vec4 outline;
    Vec2 local;  // from the rectangle's centre, pixels
    Vec4 shape;  // half width, half height, corner radius, outline width
    float mode;  // 0 plain, 1 sprite, 2 text
};

// What every lit program needs to know about the frame.
struct LitFrame {
    Mat4 viewProj{1.0f};
    Mat4 shadowMatrix{1.0f};
    Vec3 cameraPos{0.0f};
    Vec3 toSun{0, 1, 0};
    Color sunColor;
    const Environment* env = nullptr;
    bool shadows = false;
    float shadowStrength = 0.0f;
};

// What the passes of one frame share: where the scene is drawn, from where and in what light.
struct FrameView {
    std::vector<RenderWorld*> worlds;  // the active scene's, then the persistent one's
    const Environment* env = nullptr;
    int width = 0, height = 0;  // the screen
    unsigned target = 0;        // the scene's framebuffer; 0 is the screen
    int sceneW = 0, sceneH = 0;
    Camera* camera = nullptr;  // none: only the UI is drawn
    Mat4 viewProj{1.0f};
    const Light* sun = nullptr;
    ShadowBox shadow;
    LitFrame lit;
};

// The material of a caster in the depth pass, and of a mesh particle without one.
const Material& plainMaterial();
void setUniform(int location, const Vec3& v);
void setUniform(int location, const Color& c);

inline constexpr unsigned kLitFlag = 1, kShadowedFlag = 2, kSpecularFlag = 4, kTexturedFlag = 8;

struct Renderer::Impl {
    bool ready = false;
    int shadowSize = 1024;
    int shadowTaps = 1;
    std::array<std::unique_ptr<Shader>, 16> litVariants;
    std::array<unsigned, 16> litFrameSet{};
    unsigned frameNumber = 0;
    Shader depth, sky, upscale;
    std::array<Shader, 2> quad;  // by QUAD_TEXT: sprites and particles, texts
    std::array<Shader, 3> ui;    // by UI_MODE: panel, sprite, text
    unsigned shadowFbo = 0, shadowTexture = 0;
    // The depth of the casters that stand still, copied into the shadow map where it changes.
    unsigned staticShadowFbo = 0, staticShadowTexture = 0;
    // The offscreen target of a scaled scene, remade when its size changes.
    float sceneScale = 1.0f;
    unsigned sceneFbo = 0, sceneColor = 0, sceneDepth = 0;  // colour is a texture
    // With multisampling the scene is drawn here and resolved into sceneColor.
    int multisample = 0;
    unsigned multisampleFbo = 0, multisampleColor = 0;
    bool software = false;
    int sceneWidth = 0, sceneHeight = 0;
    // Per-instance data of the lit passes and of the depth pass.
    unsigned litInstances = 0, casterInstances = 0;
    unsigned skyVao = 0, skyBuffer = 0;
    unsigned quadVao = 0, quadBuffer = 0;
    unsigned emptyVao = 0;
    unsigned uiVao = 0, uiBuffer = 0;
    std::shared_ptr<Texture> whiteTexture;
    Batcher opaque, blended, casters;
    ShadowCache shadowCache;
    std::vector<ShadowCaster> shadowCasters;
    std::vector<InstanceData> instanceScratch;
    std::vector<std::size_t> instanceOrder, instanceBases;
    std::vector<QuadVertex> quadVertices;
    std::vector<UiVertex> uiVertices;
    UiDrawList uiList;
    FrameStats stats;
    bool passTiming = false;
    std::chrono::steady_clock::time_point lapStart;

    // Init, in order: the programs, the driver's kind, the shadow map, the vertex arrays.
    bool buildPrograms();
    void detectSoftware();
    bool makeShadowMap();
    void makeVertexArrays();
    void releaseAll();

    // The passes of drawScene, in order.
    FrameView beginFrame(Scene& scene, int width, int height);
    // Without a camera the screen only gets the sky's horizon colour under the UI.
    void clearWithoutCamera(const FrameView& view);
    void gather(const FrameView& view);
    void setSceneState();
    bool shadowPass(const FrameView& view);  // false when the sun casts no shadows
    void opaquePass(const FrameView& view);
    void skyPass(const FrameView& view);
    void blendedPass(const FrameView& view);
    void resolvePass(const FrameView& view);
    // The overlay of the active scene, then (withPersistent) of the persistent one.
    const UiDrawList& gatherUi(Scene& scene, bool withPersistent);

    // Binds the framebuffer the 3D scene goes into, sized for the scene scale; 0 is the screen.
    unsigned bindSceneTarget(int width, int height, int& sceneW, int& sceneH);
    bool makeSceneTarget(int width, int height);
    void releaseSceneTarget();
    // With pass timing on: waits for the GPU and stores the time since the previous lap.
    void lap(double& into);

    // Compiled on first use; nullptr when the driver refuses it.
    Shader* litShader(unsigned flags);
    // Binds the variant and gives it this frame's uniforms once per frame.
    Shader* useLit(unsigned flags, const LitFrame& frame);
    // With `lit` the material programs; without, the depth program, which is bound.
    void drawBatches(const std::vector<const Batch*>& batches, const LitFrame* lit);
    // What drawBatches last set on a variant: the pass's state is set only where it changes.
    struct LitVariantState {
        float specular = -1.0f, shininess = -1.0f;
        // The uniforms that follow the level rather than the camera, once set.
        bool lightSet = false;
        Vec3 toSun{0.0f};
        Color sunColor, ambientSky, ambientGround, fogColor;
        Vec2 fogRange{0.0f};
        float shadowStrength = 0.0f, shadowTexel = 0.0f;
    };
    std::array<LitVariantState, 16> litVariantState{};
    // The shadow casters of this frame that stand still (`still`) or move, all or those touching
    // `within`, into the bound map.
    void drawCasters(const TexelRect* within, const std::vector<std::uint8_t>& isStill, bool still);
    void drawWorldQuads(const std::vector<RenderWorld*>& worlds, const Camera& camera,
                        const Mat4& viewProj);
};

}  // namespace rf
