// The UI draw list: rounded panels from a signed-distance fragment shader, sprites and text,
// in list order, batched while the texture stays the same.
#include <GLES3/gl3.h>

#include <algorithm>

#include "platform/render/font.h"
#include "platform/render/gpu_resources.h"
#include "platform/render/renderer_impl.h"

namespace rf {

namespace {

// Appends a rectangle as two triangles. Each corner also carries its offset from the centre, in
// the same units as the half sizes in `shape`: a 100 by 40 panel runs from (-50, -20) to (50, 20).
void pushRect(std::vector<UiVertex>& out, const UiRect& r, const UiRect& uv, const Vec4& color,
              const Vec4& outline, const Vec4& shape, float mode) {
    const Vec2 half(r.w * 0.5f, r.h * 0.5f);
    auto v = [&](float x, float y, float u, float t) {
        return UiVertex{{x, y}, {u, t}, color, outline, {x - r.x - half.x, y - r.y - half.y},
                        shape,  mode};
    };
    const UiVertex a = v(r.x, r.y, uv.x, uv.y), b = v(r.right(), r.y, uv.right(), uv.y);
    const UiVertex c = v(r.right(), r.bottom(), uv.right(), uv.bottom());
    const UiVertex d = v(r.x, r.bottom(), uv.x, uv.bottom());
    const UiVertex quad[6] = {a, b, c, a, c, d};
    out.insert(out.end(), quad, quad + 6);
}

}  // namespace

void Renderer::drawUi(const UiDrawList& list, int width, int height) {
    Impl& r = *impl_;
    if (!r.ready || list.commands.empty() || width <= 0 || height <= 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over an opaque pixel gives 0.5 + 1 *
    // 0.5 = 1, where GL_SRC_ALPHA would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Commands are placed in the list's own screen units, which may differ from the viewport's
    // pixels; without a size in the list the two are the same.
    const float sw = float(list.screenWidth > 0 ? list.screenWidth : width);
    const float sh = float(list.screenHeight > 0 ? list.screenHeight : height);
    glBindVertexArray(r.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, r.uiBuffer);
    glActiveTexture(GL_TEXTURE0);

    // A run of quads of one kind and one texture is one draw.
    Texture* bound = nullptr;
    // Matches no kind, so the first begin() calls flush(), which returns on the empty vertex list
    // before -1 could be used as an index.
    int mode = -1;
    // Draws the pending vertices with the current mode and texture, so it must run before either
    // of them changes.
    auto flush = [&] {
        if (r.uiVertices.empty()) return;
        Shader& program = r.ui[std::size_t(mode)];
        program.use();
        glUniform2f(program.uniform("uScreen"), sw, sh);
        glUniform1i(program.uniform("uTexture"), 0);
        glUniform1f(program.uniform("uEdge"), 160.0f / 255.0f);
        bindTexture(bound ? *bound : *r.whiteTexture);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(r.uiVertices.size() * sizeof(UiVertex)),
                     r.uiVertices.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(r.uiVertices.size()));
        ++r.stats.drawCalls;
        r.uiVertices.clear();
    };
    // Plain panels need no texture and keep whatever texture the run has.
    auto begin = [&](int kind, Texture* t) {
        // While `bound` is null only plain panels can be pending, and a textured quad after them
        // is of another kind, which flushes anyway.
        const bool textureChanges = t && bound && bound != t;
        if (kind != mode || textureChanges) flush();
        mode = kind;
        if (t) bound = t;
    };

    const Font& font = Font::defaultFont();
    std::vector<GlyphQuad> glyphs;
    r.uiVertices.clear();
    for (const UiDrawCommand& cmd : list.commands) {
        if (const auto* q = std::get_if<UiQuad>(&cmd)) {
            if (q->rect.w <= 0 || q->rect.h <= 0) continue;
            // Limits the radius to half the shorter side: 30 on a 100 by 40 panel becomes 20,
            // where the corner arcs just meet.
            const float radius =
                std::clamp(q->cornerRadius, 0.0f, std::min(q->rect.w, q->rect.h) * 0.5f);
            const Vec4 shape(q->rect.w * 0.5f, q->rect.h * 0.5f, radius,
                             std::max(q->outlineWidth, 0.0f));
            std::shared_ptr<Texture> sprite;
            // An unknown name gives null and the quad is drawn as a plain panel. `bound` outlives
            // this local pointer, so the registry's own reference must keep the texture alive
            // until the flush.
            if (!q->sprite.empty()) sprite = textures::named(q->sprite);
            begin(sprite ? 1 : 0, sprite.get());
            pushRect(r.uiVertices, q->rect, q->uv, q->color.vec4(), q->outlineColor.vec4(), shape,
                     float(mode));
        } else if (const auto* t = std::get_if<UiText>(&cmd)) {
            if (!font.loaded() || t->text.empty()) continue;
            begin(2, font.atlas().get());
            const float w = font.width(t->text, t->pixelSize);
            // Turns the anchor into the left edge that layout starts from: at position 200 with
            // width 60, right-aligned text starts at 140 and centred text at 170.
            const float x = t->align == TextAlign::Left    ? t->position.x
                            : t->align == TextAlign::Right ? t->position.x - w
                                                           : t->position.x - w * 0.5f;
            auto emit = [&](Vec2 at, const Color& c) {
                glyphs.clear();
                font.layout(t->text, t->pixelSize, at, glyphs);
                for (const GlyphQuad& g : glyphs)
                    pushRect(r.uiVertices, g.rect, g.uv, c.vec4(), Vec4(0.0f), Vec4(0.0f), 2.0f);
            };
            // The shadow goes first because later quads cover earlier ones; both share one kind
            // and atlas, so they stay in one draw.
            if (t->shadow) emit(Vec2(x, t->position.y) + t->shadowOffset, t->shadowColor);
            emit(Vec2(x, t->position.y), t->color);
        }
    }
    // No begin() follows the last run, so it has to be drawn here.
    flush();
    glDisable(GL_BLEND);
    // The depth mask also governs glClear, so leaving it off would stop the next depth clear from
    // working.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace rf
