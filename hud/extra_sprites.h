#pragma once
// Pictures of the pause and first-time pieces of the HUD, painted in code like the HUD's own
// and registered by name for UI images: the gear ("hud_gear"), the pointing hand of the hints
// ("hud_hand") and the arrow over a place ("hud_arrow_down"), turned to point at the side a
// place off the screen lies on ("hud_arrow_left", "hud_arrow_right").
namespace rf {

void registerExtraSprites();

}  // namespace rf
