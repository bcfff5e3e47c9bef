#pragma once
// Where a panel on the screen may stand: the place nearest its home that keeps it off what it
// must not cover (the miner on his way, the HUD's buttons, the prices rising). Places beside
// the hero's column come first: he rises and falls along it, so a panel beside it can stay.
#include <optional>
#include <span>

#include "hud/pop_up_placement.h"
#include "platform/core/math.h"

namespace rf {

struct PanelPlaceQuery {
    ScreenBox area;  // where the whole panel may stand, screen pixels
    Vec2 size{0.0f};
    Vec2 home{0.0f};  // its centre when nothing is in the way
    std::span<const ScreenBox> avoid;
    // The hero's reach across the screen (min x, max x); none when there is no hero.
    std::optional<Vec2> column;
};

ScreenBox panelAt(const Vec2& centre, const Vec2& size);

// True when the panel centred at `centre` is inside the area and off every box to avoid.
bool panelFits(const PanelPlaceQuery& q, const Vec2& centre);

// The centre of the best place, or none when every place is covered.
std::optional<Vec2> clearPanelPlace(const PanelPlaceQuery& q);

}  // namespace rf
