#pragma once
// Internals of the Renderer shared by its passes.
#include <vector>

#include "platform/render/batcher.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"

namespace rf {

class Camera;
class RenderWorld;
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

struct Renderer::Impl {
    bool ready = false;
    int shadowSize = 1024;
    Shader lit, depth, sky, quad, ui;
    unsigned shadowFbo = 0, shadowTexture = 0;
    unsigned instanceBuffer = 0;
    unsigned emptyVao = 0;
    unsigned quadVao = 0, quadBuffer = 0;
    unsigned uiVao = 0, uiBuffer = 0;
    std::shared_ptr<Texture> whiteTexture;
    Batcher opaque, blended, casters;
    std::vector<InstanceData> instanceScratch;
    std::vector<QuadVertex> quadVertices;
    std::vector<UiVertex> uiVertices;
    UiDrawList uiList;
    FrameStats stats;

    void drawBatches(const std::vector<const Batch*>& batches, Shader& shader, bool material);
    void drawWorldQuads(const std::vector<RenderWorld*>& worlds, const Camera& camera,
                        const Mat4& viewProj);
};

}  // namespace rf
