#pragma once
// The player's part of a level data file: the "player" object of content/levels/levelN.json.
// Every key is optional; a missing one keeps the default below.
//
//   "player": {
//     "start_position": [0, 1, -6],        where the character stands when the level starts
//     "move_speed": 10, "speed_on_wall": 15, "rot_speed": 10,
//     "box_cast_scale": [0.6, 0.6, 0.5],   half-extents of the rock cast
//     "gem_cast_factor": 10,               the gem cast reaches 0.4 of this on every axis
//     "hit_delay": 0.35,                   seconds of standing still before the first swing
//     "move_free": true,                   false: no moving into the rock being hit
//     "cast_offset": [0, -0.3, 0],         the casts' origins, from the character's middle
//     "ground_cast_offset": [0, 0, 0], "gem_cast_offset": [0, 0, 0],
//     "wall_clamp_x": [-3.5, 3.5], "wall_clamp_y": [1.2, 13.5],
//     "ground_clamp_x": [-9, 9], "ground_clamp_z": [-12, -3],
//     "start_rot_local": [-62, 0, 0],      the model's lean into the face on the wall
//     "jump_target_y": 3.2,                where the jump onto the wall ends
//     "land_point_1": [0, 30, -6], "land_point_2": [0, 1, -6], "cor_speed": 10,
//     "y_curve": [[0, 0], [0.5, 0.4], [1, 0]],        the landing's push, by seconds x 3
//     "y_curve_jumping": [[0, 0], [0.4, 0.6], [1, 0]], the leap's push, by seconds x 4
//     "jump_zone": {"center": [..], "size": [..]},
//     "walking_zone": {"center": [..], "size": [..]},
//     "tent_model": {"position": [8, 0, -6.5], "yaw": 90},  the tent's foot and its turn about y
//     "tent": {"center": [..], "size": [..]}
//   }
//
// Values of the wrong type, numbers that are not finite, ranges whose minimum exceeds their
// maximum, sizes that are not positive and speeds below zero are refused with a LevelDataError
// naming the file and the field.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "content/wall/wall_level_data.h"
#include "platform/anim/curve.h"

namespace rf::content {

// The miner's capsule collider: the zones see the box around it.
inline constexpr float kMinerRadius = 0.5f;
inline constexpr float kMinerHeight = 2.0f;

struct ZoneBox {
    Vec3 center{0.0f};
    Vec3 size{1.0f};
};

// The tent as it stands: its open front faces -z before the turn.
struct TentPlacement {
    Vec3 position{8.0f, 0.0f, -6.5f};
    float yaw = 90.0f;
};

struct PlayerLevelData {
    Vec3 startPosition{0.0f, 1.0f, -6.0f};
    float moveSpeed = 10.0f;
    float speedOnWall = 15.0f;
    float rotSpeed = 10.0f;
    Vec3 boxCastScale{0.6f, 0.6f, 0.5f};
    float gemCastFactor = 10.0f;
    float hitDelay = 0.35f;
    bool moveFree = true;
    Vec3 castOffset{0.0f, -0.3f, 0.0f};
    Vec3 groundCastOffset{0.0f};
    Vec3 gemCastOffset{0.0f};
    Vec2 wallClampX{-3.5f, 3.5f};
    Vec2 wallClampY{1.2f, 13.5f};
    Vec2 groundClampX{-9.0f, 9.0f};
    Vec2 groundClampZ{-12.0f, -3.0f};
    Vec3 startRotLocal{-62.0f, 0.0f, 0.0f};
    float jumpTargetY = 3.2f;
    Vec3 landPoint1{0.0f, 30.0f, -6.0f};
    Vec3 landPoint2{0.0f, 1.0f, -6.0f};
    float corSpeed = 10.0f;
    AnimationCurve yCurve = AnimationCurve({{0.0f, 0.0f}, {0.5f, 0.4f}, {1.0f, 0.0f}});
    AnimationCurve yCurveJumping = AnimationCurve({{0.0f, 0.0f}, {0.4f, 0.6f}, {1.0f, 0.0f}});
    ZoneBox jumpZone{{-2.5f, 0.75f, -3.2f}, {2.5f, 1.5f, 1.6f}};
    ZoneBox walkingZone{{0.0f, 0.4f, -1.4f}, {9.0f, 0.8f, 1.6f}};
    ZoneBox tent{{7.5f, 1.0f, -8.5f}, {5.0f, 2.0f, 8.0f}};
    TentPlacement tentModel;
};

// Reads the "player" object of a level data document (defaults when it has none). `source`
// names the file in messages.
PlayerLevelData parsePlayerLevelData(const nlohmann::json& level, const std::string& source);

}  // namespace rf::content
