#pragma once
// Puts the gem shop into a level scene: a market stall with a striped awning and a sign, a gem
// chest on the counter where sold gems land, and the trigger zone in front of it that sells
// what the player carries.
//
//     const auto shop = rf::content::parseShopLevelData(level, source);
//     rf::content::addShop(scene, shop);   // while building the level scene
//
// The shop reads its record and finds the tray before its first frame: the scene's execution
// order must run its start after the player's (it hands the player the money sold so far).
#include "content/shop/shop_level_data.h"
#include "platform/core/scene.h"

namespace rf {
class GemShop;
}

namespace rf::content {

GemShop& addShop(Scene& scene, const ShopLevelData& data);

}  // namespace rf::content
