#pragma once
// The gem shop's and the tray carrying's part of a level data file: the "shop" and "carry"
// objects of content/levels/levelN.json. Every field is optional.
//
//   "shop": {
//     "position": [-8, 0, -6.8],      the stall's foot on the ground
//     "zone_center": [0.4, 1.5, -1.7],  the middle of the trigger volume, from the stall's foot
//     "zone_size": [4.4, 3, 8],       the trigger volume the player walks into
//     "sell_point": [0, 1.6, 1.2],    where sold gems land, from the stall's foot
//     "move_speed": 9,                units per second of a sold gem's flight
//     "curve_y": [[0, 0], [0.2, 0.2], [0.6, 0]]   a flight's lift by elapsed seconds
//   },
//   "carry": {
//     "offset_on_ground": [0, 0, 0],  offset while the tray returns to the back
//     "offset_on_wall": [0, 1.6, 0.6],  the hanging tray is the player's position minus this
//     "delta_y_offset": 0.6,          sway of the tray's bones, in the tray model's units
//     "rope_anchor": [0, 15, -0.9],   the climbing rope's upper anchor on its rail
//     "rail_length": 12,              length of the rail along x
//     "anchor_delta": 2,              how far sideways the player may get before it follows
//     "chain_speed": 8                follow rate of the rope tail's first link
//   }
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/curve.h"
#include "platform/core/math.h"

namespace rf::content {

struct ShopLevelData {
    Vec3 position{-8.0f, 0.0f, -6.8f};
    Vec3 zoneCenter{0.4f, 1.5f, -1.7f};
    Vec3 zoneSize{4.4f, 3.0f, 8.0f};
    Vec3 sellPoint{0.0f, 1.6f, 1.2f};
    float moveSpeed = 9.0f;
    AnimationCurve curveY = AnimationCurve({{0.0f, 0.0f}, {0.2f, 0.2f}, {0.6f, 0.0f}});
};

struct CarryLevelData {
    Vec3 offsetOnGround{0.0f};
    Vec3 offsetOnWall{0.0f, 1.6f, 0.6f};
    float deltaYOffset = 0.6f;
    Vec3 ropeAnchor{0.0f, 15.0f, -0.9f};
    float railLength = 12.0f;
    float anchorDelta = 2.0f;
    float chainSpeed = 8.0f;
};

// Both throw LevelDataError naming `source` and the field.
ShopLevelData parseShopLevelData(const nlohmann::json& level, const std::string& source);
CarryLevelData parseCarryLevelData(const nlohmann::json& level, const std::string& source);

}  // namespace rf::content
