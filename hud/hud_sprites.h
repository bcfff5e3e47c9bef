#pragma once
// The HUD's pictures, painted in code: the coin, one gem per colour for the price pop-ups, and
// the icons of the upgrade cards and buttons. Each is also registered by name for UI images.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace rf {

struct HudSprites {
    std::shared_ptr<Texture> coin;     // "hud_coin"
    std::shared_ptr<Texture> pickaxe;  // "hud_pickaxe"
    std::shared_ptr<Texture> tray;     // "hud_tray"
    std::shared_ptr<Texture> bricks;   // "hud_bricks"
    std::shared_ptr<Texture> arrow;    // "hud_arrow"
    // Red, green, yellow, purple, white, blue, pink: the order of the gem colours.
    std::vector<std::shared_ptr<Texture>> gems;  // "hud_gem_0" ... "hud_gem_6"
};

// Painted on first use and kept for the rest of the run.
const HudSprites& hudSprites();

// One of the pictures above by its name, painted afresh at `size` x `size` pixels (the app's
// icons draw them larger than the HUD does); nullptr for an unknown name or an empty size.
std::shared_ptr<Texture> paintHudSprite(std::string_view name, int size);

// A shape answers the colour at a point of the unit square (y down); alpha 0 outside it.
using SpriteShape = std::function<Color(Vec2)>;
// A sprite of the shape at the HUD's size, for pictures painted elsewhere.
std::shared_ptr<Texture> paintSprite(const SpriteShape& shape);

}  // namespace rf
