#include "hud/extra_sprites.h"

#include <algorithm>
#include <cmath>

#include "hud/hud_sprites.h"

namespace rf {

namespace {

// Eight square teeth round a ring with a hole.
Color gearAt(Vec2 p) {
    const Vec2 q = p - Vec2(0.5f);
    const float r = glm::length(q);
    const float angle = std::atan2(q.y, q.x);
    const float tooth = std::cos(angle * 8.0f) > 0.15f ? 0.46f : 0.36f;
    if (r > tooth || r < 0.14f) return Color::clear();
    return r > tooth - 0.03f && tooth > 0.4f ? Color::hex(0xd8e2f5) : Color::white();
}

float roundedBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    const Vec2 d = glm::abs(p - centre) - half + Vec2(radius);
    return glm::length(glm::max(d, Vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) - radius;
}

// A hand pointing up with its index finger, white with a dark outline so it reads on any
// background.
Color handAt(Vec2 p) {
    const float finger = roundedBox(p, Vec2(0.40f, 0.33f), Vec2(0.075f, 0.24f), 0.075f);
    const float palm = roundedBox(p, Vec2(0.52f, 0.70f), Vec2(0.22f, 0.2f), 0.1f);
    const float thumb = roundedBox(p, Vec2(0.27f, 0.66f), Vec2(0.06f, 0.12f), 0.06f);
    const float d = std::min({finger, palm, thumb});
    if (d > 0.0f) return Color::clear();
    if (d > -0.035f) return Color::hex(0x223049);
    return Color::hex(0xfff3e6);
}

// A fat arrow pointing down at a place, gold with a dark outline.
Color arrowDownAt(Vec2 p) {
    const float stem = roundedBox(p, Vec2(0.5f, 0.3f), Vec2(0.13f, 0.22f), 0.04f);
    // The head: a triangle with its point at the bottom.
    const float headTop = 0.48f, tip = 0.92f;
    const float halfWidth = 0.36f * std::clamp((tip - p.y) / (tip - headTop), 0.0f, 1.0f);
    const float head = p.y < headTop || p.y > tip ? 1.0f : std::abs(p.x - 0.5f) - halfWidth;
    const float d = std::min(stem, head);
    if (d > 0.0f) return Color::clear();
    if (d > -0.04f) return Color::hex(0x5a3a00);
    return Color::hex(0xffd23f);
}

// The same arrow turned a quarter round, to point at the side a place off the screen lies on.
// Picture coordinates run down from the top, so the down arrow's tip at the bottom comes to the
// right edge when x and y swap; it is the same either way across, so a swap is a turn.
Color arrowRightAt(Vec2 p) {
    return arrowDownAt(Vec2(p.y, p.x));
}

Color arrowLeftAt(Vec2 p) {
    return arrowDownAt(Vec2(p.y, 1.0f - p.x));
}

}  // namespace

void registerExtraSprites() {
    static const bool done = [] {
        textures::registerNamed("hud_gear", paintSprite(gearAt));
        textures::registerNamed("hud_hand", paintSprite(handAt));
        textures::registerNamed("hud_arrow_down", paintSprite(arrowDownAt));
        textures::registerNamed("hud_arrow_left", paintSprite(arrowLeftAt));
        textures::registerNamed("hud_arrow_right", paintSprite(arrowRightAt));
        return true;
    }();
    (void)done;
}

}  // namespace rf
