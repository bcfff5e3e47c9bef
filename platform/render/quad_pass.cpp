// World-space quads: sprites, billboard particles and texts, drawn back to front after the
// opaque scene, merged into one draw call per run of the same texture and blend.
#include <GLES3/gl3.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/font.h"
#include "platform/render/gpu_resources.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_world.h"
#include "platform/render/renderer_impl.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"

namespace rf {

namespace {

// One drawable waiting to be sorted. Exactly one of the three pointers at the end is set, and it
// selects the append function. The pointers are borrowed and used only within a single
// drawWorldQuads call.
struct QuadItem {
    float depth;
    int order;
    Texture* texture;
    BlendMode blend;
    const SpriteRenderer* sprite = nullptr;
    const ParticleSystem* particles = nullptr;
    const WorldText* text = nullptr;
};

// `right` and `up` are half extents, so callers halve their sizes first. The two triangles share
// the p00 to p11 diagonal. The lower corners take uv.bottom() because v grows downwards in the
// rectangle while `up` points the other way.
void pushQuad(std::vector<QuadVertex>& out, const Vec3& center, const Vec3& right, const Vec3& up,
              const UiRect& uv, const Vec4& color, const Vec4& outline, const Vec2& mode) {
    const Vec3 p00 = center - right - up, p10 = center + right - up;
    const Vec3 p11 = center + right + up, p01 = center - right + up;
    const Vec2 t00(uv.x, uv.bottom()), t10(uv.right(), uv.bottom());
    const Vec2 t11(uv.right(), uv.y), t01(uv.x, uv.y);
    const QuadVertex v[6] = {{p00, t00, color, outline, mode}, {p10, t10, color, outline, mode},
                             {p11, t11, color, outline, mode}, {p00, t00, color, outline, mode},
                             {p11, t11, color, outline, mode}, {p01, t01, color, outline, mode}};
    out.insert(out.end(), v, v + 6);
}

// A size of 2 under a scale of 1.5 gives a half width of 1.5. Billboards swap the object's axes
// for the camera's but keep its scale.
void appendSprite(std::vector<QuadVertex>& out, const SpriteRenderer& s, const Vec3& camRight,
                  const Vec3& camUp) {
    const Transform& t = s.transform();
    const Vec3 scale = t.lossyScale();
    const Vec3 right = s.billboard ? camRight : t.right();
    const Vec3 up = s.billboard ? camUp : t.up();
    pushQuad(out, t.position(), right * (s.size.x * scale.x * 0.5f),
             up * (s.size.y * scale.y * 0.5f), {0, 0, 1, 1}, s.color.vec4(), Vec4(0.0f),
             Vec2(0.0f));
}

void appendParticles(std::vector<QuadVertex>& out, const ParticleSystem& ps, const Vec3& camRight,
                     const Vec3& camUp) {
    for (const Particle& p : ps.particles()) {
        // Stays below 1 for particles left by simulate(), which removes them once age reaches
        // lifetime.
        const float t = p.age / p.lifetime;
        // Blends from full size at birth to endSize at death: size 0.2 with endSize 0.5 has a half
        // extent of 0.075 at mid-life.
        const float half = 0.5f * p.size * (1.0f + (ps.endSize - 1.0f) * t);
        const float a = glm::radians(p.angle);
        // Spins the quad within the camera plane, so spinAxis plays no part here. The system's own
        // transform is not applied either, as positions are already in world space.
        const Vec3 r = (camRight * std::cos(a) + camUp * std::sin(a)) * half;
        const Vec3 u = (camUp * std::cos(a) - camRight * std::sin(a)) * half;
        Vec4 c = p.color.vec4();
        c.w *= 1.0f + (ps.endAlpha - 1.0f) * t;
        pushQuad(out, p.position, r, u, {0, 0, 1, 1}, c, Vec4(0.0f), Vec2(0.0f));
    }
}

// Lays the text out at size 1 and scales the result by `em`, which uses only the x scale, so
// uneven scaling does not stretch the letters. `glyphs` is scratch space that the caller reuses
// between texts.
void appendText(std::vector<QuadVertex>& out, const WorldText& wt, const Vec3& camRight,
                const Vec3& camUp, std::vector<GlyphQuad>& glyphs) {
    const Font& font = Font::defaultFont();
    if (!font.loaded() || wt.text.empty()) return;
    const Transform& t = wt.transform();
    const Vec3 scale = t.lossyScale();
    const float em = wt.fontSize * scale.x;
    const Vec3 right = wt.billboard ? camRight : t.right();
    const Vec3 up = wt.billboard ? camUp : t.up();
    glyphs.clear();
    const float width = font.width(wt.text, 1.0f);
    // The object's position is the anchor: a width of 4 starts at 0, -4 or -2 for left, right or
    // centred text.
    const float startX = wt.align == TextAlign::Left    ? 0.0f
                         : wt.align == TextAlign::Right ? -width
                                                        : -width * 0.5f;
    font.layout(wt.text, 1.0f, Vec2(startX, 0.0f), glyphs);
    const Vec3 origin = t.position();
    const Vec4 outline = wt.outlineColor.vec4();
    for (const GlyphQuad& g : glyphs) {
        const Vec2 c = g.rect.center();
        // Layout runs y down; the world runs y up.
        const Vec3 center = origin + right * (c.x * em) - up * (c.y * em);
        // The first mode value is 1 for text and 0 for sprites and particles; the second carries
        // the outline width.
        pushQuad(out, center, right * (g.rect.w * em * 0.5f), up * (g.rect.h * em * 0.5f), g.uv,
                 wt.color.vec4(), outline, Vec2(1.0f, wt.outlineWidth));
    }
}

}  // namespace

// Collects the visible items of all worlds, sorts them back to front, then walks the sorted list
// and draws neighbours that share state together.
void Renderer::Impl::drawWorldQuads(const std::vector<RenderWorld*>& worlds, const Camera& camera,
                                    const Mat4& viewProj) {
    const Vec3 camPos = camera.transform().position();
    const Vec3 forward = camera.transform().forward();
    const Vec3 camRight = camera.transform().right();
    const Vec3 camUp = camera.transform().up();
    // Distance along the view direction, not straight-line distance, so items on a plane parallel
    // to the screen compare equal.
    auto depthOf = [&](const Vec3& p) { return glm::dot(p - camPos, forward); };

    std::vector<QuadItem> items;
    for (RenderWorld* w : worlds) {
        for (const SpriteRenderer* s : w->sprites()) {
            if (!s->enabled || !s->sprite || s->color.a <= 0.0f) continue;
            const Vec3 p = s->transform().position();
            // Judged by the centre alone: a sprite is skipped whole once its position passes in
            // front of the near plane.
            if (depthOf(p) < camera.nearClip) continue;
            items.push_back({depthOf(p), s->sortingOrder, s->sprite.get(), s->blend, s});
        }
        for (const ParticleSystem* ps : w->particleSystems()) {
            if (ps->renderMode != ParticleRenderMode::Billboard || ps->particleCount() == 0 ||
                !ps->sprite)
                continue;
            // The whole system is a single item sorted by its object's position; its particles are
            // not sorted among themselves. There is no near-plane test, since particles may be in
            // view while their emitter is behind the camera.
            items.push_back(
                {depthOf(ps->transform().position()), 0, ps->sprite.get(), ps->blend, nullptr, ps});
        }
        for (const WorldText* t : w->texts()) {
            if (!t->enabled || t->text.empty() || !Font::defaultFont().loaded()) continue;
            const Vec3 p = t->transform().position();
            if (depthOf(p) < camera.nearClip) continue;
            // Order 1 draws text after particles, and after sprites of order 0, at the same depth.
            items.push_back({depthOf(p), 1, Font::defaultFont().atlas().get(),
                             BlendMode::Transparent, nullptr, nullptr, t});
        }
    }
    if (items.empty()) return;
    // Farther items come first, and the order value only decides between equal depths. Stability
    // keeps the collection order for full ties, so they don't swap from frame to frame while that
    // order holds.
    std::stable_sort(items.begin(), items.end(), [](const QuadItem& a, const QuadItem& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });

    // Uniform values stay with their program, so setting them once here is enough and the runs
    // below only switch programs.
    for (Shader& program : quad) {
        program.use();
        glUniformMatrix4fv(program.uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform1i(program.uniform("uTexture"), 0);
        glUniform1f(program.uniform("uEdge"), 160.0f / 255.0f);
    }
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
    glActiveTexture(GL_TEXTURE0);

    std::vector<GlyphQuad> glyphs;
    std::size_t i = 0;
    while (i < items.size()) {
        // A run of items that share texture, blend and program.
        std::size_t j = i;
        const bool text = items[i].text != nullptr;
        quadVertices.clear();
        // Only neighbours are merged. Textures A, A, B, A take three draws, because pulling the
        // last A forward would break the back-to-front order.
        for (; j < items.size() && items[j].texture == items[i].texture &&
               items[j].blend == items[i].blend && (items[j].text != nullptr) == text;
             ++j) {
            const QuadItem& it = items[j];
            if (it.sprite) appendSprite(quadVertices, *it.sprite, camRight, camUp);
            if (it.particles) appendParticles(quadVertices, *it.particles, camRight, camUp);
            if (it.text) appendText(quadVertices, *it.text, camRight, camUp, glyphs);
        }
        // A run can end up without vertices, for instance when a text's layout yields no glyphs.
        if (!quadVertices.empty()) {
            // Additive adds colour times alpha and leaves the target's alpha as it was. The other
            // branch covers what lies behind and accumulates alpha: 0.5 over 0.5 gives 0.75.
            if (items[i].blend == BlendMode::Additive)
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                    GL_ONE_MINUS_SRC_ALPHA);
            quad[text ? 1 : 0].use();
            bindTexture(*items[i].texture);
            // Respecifying the storage for each run lets the driver hand out fresh memory while
            // earlier draws may still be reading the old contents.
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quadVertices.size() * sizeof(QuadVertex)),
                         quadVertices.data(), GL_STREAM_DRAW);
            glDrawArrays(GL_TRIANGLES, 0, GLsizei(quadVertices.size()));
            ++stats.drawCalls;
        }
        // The first item always matches itself, so j is at least i + 1 and the loop advances.
        i = j;
    }
    // Puts back ordinary alpha blending, since the last run may have been additive.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace rf
