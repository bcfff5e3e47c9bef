#pragma once
// The box a price pop-up draws: its gem's icon and its price's glyphs as the renderer lays them
// out, so that the layout keeps what is drawn on the screen, however many digits the price has.
//
//     const rf::PopUpExtent box = rf::sellPopUpExtent(popUp, "$250").scaled(scale);
#include <string_view>

#include "hud/pop_up_flight.h"
#include "platform/core/game_object.h"

namespace rf {

// What `popUp` (the template or a copy of it) draws about its place with `price` as its text,
// at a scale of one of its own.
PopUpExtent sellPopUpExtent(const GameObject& popUp, std::string_view price);

}  // namespace rf
