#include "hud/panel_place.h"

#include <cmath>

namespace rf {

namespace {

constexpr float kStep = 8.0f;  // pixels between the places tried

}  // namespace

ScreenBox panelAt(const Vec2& centre, const Vec2& size) {
    return {centre - size * 0.5f, centre + size * 0.5f};
}

bool panelFits(const PanelPlaceQuery& q, const Vec2& centre) {
    const ScreenBox panel = panelAt(centre, q.size);
    if (panel.min.x < q.area.min.x || panel.min.y < q.area.min.y || panel.max.x > q.area.max.x ||
        panel.max.y > q.area.max.y)
        return false;
    for (const ScreenBox& b : q.avoid)
        if (panel.overlaps(b)) return false;
    return true;
}

std::optional<Vec2> clearPanelPlace(const PanelPlaceQuery& q) {
    const Vec2 lowest = q.area.min + q.size * 0.5f;
    const Vec2 highest = q.area.max - q.size * 0.5f;
    if (lowest.x > highest.x || lowest.y > highest.y) return std::nullopt;
    std::optional<Vec2> best;
    float bestScore = 0.0f;
    // Tried outwards from the home on each axis, so that a place level with the home or
    // straight under it is found at the exact height of the home.
    const Vec2 home = glm::clamp(q.home, lowest, highest);
    const int across = int((highest.x - lowest.x) / kStep) + 1;
    const int up = int((highest.y - lowest.y) / kStep) + 1;
    for (int i = -across; i <= across; ++i) {
        const float x = home.x + float(i) * kStep;
        if (x < lowest.x || x > highest.x) continue;
        for (int j = -up; j <= up; ++j) {
            const float y = home.y + float(j) * kStep;
            if (y < lowest.y || y > highest.y) continue;
            const Vec2 centre(x, y);
            if (!panelFits(q, centre)) continue;
            const ScreenBox panel = panelAt(centre, q.size);
            const bool inColumn =
                q.column && panel.min.x < q.column->y && q.column->x < panel.max.x;
            const float score = glm::length(centre - q.home) + (inColumn ? 1e6f : 0.0f);
            if (!best || score < bestScore) {
                best = centre;
                bestScore = score;
            }
        }
    }
    return best;
}

}  // namespace rf
