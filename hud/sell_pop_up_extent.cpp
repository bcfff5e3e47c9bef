#include "hud/sell_pop_up_extent.h"

#include <optional>
#include <vector>

#include "platform/core/transform.h"
#include "platform/render/font.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"

namespace rf {

namespace {

struct Placed {
    Vec3 position{0.0f};
    Vec3 scale{1.0f};
};

// A part's place and scale in the pop-up's own frame, leaving out the pop-up's own pose: that
// is the scale it shows at, which shrinks to nothing as it fades.
Placed inPopUp(const Transform& part, const Transform& popUp) {
    Placed p;
    for (const Transform* t = &part; t && t != &popUp; t = t->parent()) {
        p.position = t->localPosition() + t->localRotation() * (t->localScale() * p.position);
        p.scale *= t->localScale();
    }
    return p;
}

void widen(std::optional<PopUpExtent>& extent, const Vec2& min, const Vec2& max) {
    if (!extent) extent = PopUpExtent{min, max};
    extent->min = glm::min(extent->min, min);
    extent->max = glm::max(extent->max, max);
}

// The text's glyph quads, laid out in em with y down from the pen's start at its place; without
// the font no text is drawn.
void widenByText(std::optional<PopUpExtent>& extent, const WorldText& text, const Placed& at,
                 std::string_view price) {
    const Font& font = Font::defaultFont();
    if (!font.loaded()) return;
    const float em = text.fontSize * at.scale.x;
    const float width = font.width(price, 1.0f);
    const float startX = text.align == TextAlign::Left    ? 0.0f
                         : text.align == TextAlign::Right ? -width
                                                          : -width * 0.5f;
    std::vector<GlyphQuad> glyphs;
    font.layout(price, 1.0f, Vec2(startX, 0.0f), glyphs);
    const Vec2 origin(at.position);
    for (const GlyphQuad& g : glyphs)
        widen(extent, origin + Vec2(g.rect.x, -g.rect.bottom()) * em,
              origin + Vec2(g.rect.right(), -g.rect.y) * em);
}

}  // namespace

PopUpExtent sellPopUpExtent(const GameObject& popUp, std::string_view price) {
    std::optional<PopUpExtent> extent;
    for (const SpriteRenderer* s : popUp.getComponentsInChildren<SpriteRenderer>(true)) {
        if (!s->enabled) continue;
        const Placed at = inPopUp(s->transform(), popUp.transform());
        const Vec2 half = s->size * Vec2(at.scale) * 0.5f;
        widen(extent, Vec2(at.position) - half, Vec2(at.position) + half);
    }
    for (const WorldText* w : popUp.getComponentsInChildren<WorldText>(true))
        if (w->enabled && !price.empty())
            widenByText(extent, *w, inPopUp(w->transform(), popUp.transform()), price);
    return extent.value_or(PopUpExtent{});
}

}  // namespace rf
