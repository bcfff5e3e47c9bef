#include "content/shop/shop_level_data.h"

#include <limits>

#include "content/shop/object_reader.h"
#include "content/wall/wall_level_data.h"

namespace rf::content {

namespace {

// Stands for no upper limit of its own, as a larger number would not fit a float.
constexpr float kBig = std::numeric_limits<float>::max();

// Zero is refused as well as negative sizes. The field arrives with its object's name, because
// this error does not go through ObjectReader.
void requirePositive(const Vec3& v, const char* field, const std::string& source) {
    if (v.x <= 0.0f || v.y <= 0.0f || v.z <= 0.0f)
        throw LevelDataError("level data " + source + ": " + field + ": must be positive");
}

}  // namespace

ShopLevelData parseShopLevelData(const nlohmann::json& level, const std::string& source) {
    const ObjectReader r(level, "shop", source);
    ShopLevelData d;
    d.position = r.vector("position", d.position);
    d.zoneCenter = r.vector("zone_center", d.zoneCenter);
    d.zoneSize = r.vector("zone_size", d.zoneSize);
    requirePositive(d.zoneSize, "shop.zone_size", source);
    d.sellPoint = r.vector("sell_point", d.sellPoint);
    // A standing gem would never land, and its batch never save.
    d.moveSpeed = r.number("move_speed", d.moveSpeed, 0.01f, kBig);
    d.curveY = r.curve("curve_y", d.curveY);
    return d;
}

CarryLevelData parseCarryLevelData(const nlohmann::json& level, const std::string& source) {
    const ObjectReader r(level, "carry", source);
    CarryLevelData d;
    d.offsetOnGround = r.vector("offset_on_ground", d.offsetOnGround);
    d.offsetOnWall = r.vector("offset_on_wall", d.offsetOnWall);
    // The lengths and rates from here on may be zero but not negative, while the offsets and the
    // anchor may take either sign.
    d.deltaYOffset = r.number("delta_y_offset", d.deltaYOffset, 0.0f, kBig);
    d.ropeAnchor = r.vector("rope_anchor", d.ropeAnchor);
    d.railLength = r.number("rail_length", d.railLength, 0.0f, kBig);
    d.anchorDelta = r.number("anchor_delta", d.anchorDelta, 0.0f, kBig);
    d.chainSpeed = r.number("chain_speed", d.chainSpeed, 0.0f, kBig);
    return d;
}

}  // namespace rf::content
