#include "content/level_check.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "content/camera/camera_level_data.h"
#include "content/gems/gems_level_data.h"
#include "content/player/player_level_data.h"
#include "content/player/zone_reach.h"
#include "content/shop/shop_level_data.h"
#include "content/wall/wall_level_data.h"

namespace rf::content {

nlohmann::json readLevelFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw LevelDataError("cannot read level data " + path);
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        throw LevelDataError(path + ": " + e.what());
    }
}

void checkLevelData(const nlohmann::json& level, const std::string& source) {
    const WallLevelData wall = parseWallLevelData(level, source);
    const PlayerLevelData player = parsePlayerLevelData(level, source);
    parseGemsLevelData(level, source);
    parseEconomyLevelData(level, source);
    const ShopLevelData shop = parseShopLevelData(level, source);
    parseCarryLevelData(level, source);
    parseCameraLevelData(level, source);
    checkZoneReach(player, wall, source);
    const Vec3 shopMiddle = shop.position + shop.zoneCenter;
    checkGroundZones(player, wall,
                     {shopMiddle - shop.zoneSize * 0.5f, shopMiddle + shop.zoneSize * 0.5f},
                     source);
}

void checkLevelFile(const std::string& path) {
    checkLevelData(readLevelFile(path), path);
}

}  // namespace rf::content
