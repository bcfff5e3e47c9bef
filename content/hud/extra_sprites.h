#pragma once
// Pictures of the pause and first-time pieces of the HUD, painted in code like the HUD's own
// and registered by name for UI images: the gear ("hud_gear") and the pointing hand of the
// hints ("hud_hand").
namespace rf::content {

void registerExtraSprites();

}  // namespace rf::content
