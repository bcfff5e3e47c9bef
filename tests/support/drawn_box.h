#pragma once
// The box on the screen of what an object's sprites and world texts draw, quad by quad as the
// renderer lays them out (a sprite's quad, each glyph's quad): what a picture of it would show,
// for tests that keep things inside the frame or apart.
#include <optional>
#include <vector>

#include "hud/pop_up_placement.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/font.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"

namespace rf::test {

// None when nothing is drawn or a corner is behind the camera.
inline std::optional<ScreenBox> drawnBox(const Camera& camera, const GameObject& object) {
    const Vec3 camRight = camera.transform().right();
    const Vec3 camUp = camera.transform().up();
    std::optional<ScreenBox> box;
    bool behind = false;
    auto quad = [&](const Vec3& centre, const Vec3& right, const Vec3& up) {
        for (const float sx : {-1.0f, 1.0f})
            for (const float sy : {-1.0f, 1.0f}) {
                const Vec3 p = camera.worldToScreenPoint(centre + right * sx + up * sy);
                behind = behind || p.z <= 0.0f;
                if (!box) box = ScreenBox{Vec2(p), Vec2(p)};
                box->min = glm::min(box->min, Vec2(p));
                box->max = glm::max(box->max, Vec2(p));
            }
    };
    for (const SpriteRenderer* s : object.getComponentsInChildren<SpriteRenderer>()) {
        if (!s->enabled || !s->sprite || s->color.a <= 0.0f) continue;
        const Transform& t = s->transform();
        const Vec3 scale = t.lossyScale();
        quad(t.position(), (s->billboard ? camRight : t.right()) * (s->size.x * scale.x * 0.5f),
             (s->billboard ? camUp : t.up()) * (s->size.y * scale.y * 0.5f));
    }
    const Font& font = Font::defaultFont();
    std::vector<GlyphQuad> glyphs;
    for (const WorldText* w : object.getComponentsInChildren<WorldText>()) {
        if (!w->enabled || w->text.empty() || !font.loaded()) continue;
        const Transform& t = w->transform();
        const float em = w->fontSize * t.lossyScale().x;
        const Vec3 right = w->billboard ? camRight : t.right();
        const Vec3 up = w->billboard ? camUp : t.up();
        const float width = font.width(w->text, 1.0f);
        const float startX = w->align == TextAlign::Left    ? 0.0f
                             : w->align == TextAlign::Right ? -width
                                                            : -width * 0.5f;
        glyphs.clear();
        font.layout(w->text, 1.0f, Vec2(startX, 0.0f), glyphs);
        for (const GlyphQuad& g : glyphs) {
            const Vec2 c = g.rect.center();
            quad(t.position() + right * (c.x * em) - up * (c.y * em),
                 right * (g.rect.w * em * 0.5f), up * (g.rect.h * em * 0.5f));
        }
    }
    if (behind) return std::nullopt;
    return box;
}

}  // namespace rf::test
