#pragma once
// The camera's part of a level data file: the "camera" object of content/levels/levelN.json.
// Every field is optional. Offsets are subtracted from the character's position: a positive z
// stands the camera back from the wall.
//
//   "camera": {
//     "smooth_speed": 0.12,                 share of the gap closed each frame
//     "zoom_delay": 1.0,                    seconds of climbing before the pull-back
//     "offset_on_ground": [0, -8, 12],
//     "offset_on_wall": [0, -2, 12],
//     "offset_at_upgrade": [2, -5, 9],
//     "rotation_on_ground": [25, 0, 0],     Euler degrees, also the tent view's
//     "rotation_on_wall": [8, 0, 0],
//     "wall_view_ground_reach": 3.0         ground shown in front of the climber, at most
//   }
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.h"

namespace rf::content {

struct CameraLevelData {
    float smoothSpeed = 0.12f;
    float zoomDelay = 1.0f;
    Vec3 offsetOnGround{0.0f, -8.0f, 12.0f};
    Vec3 offsetOnWall{0.0f, -2.0f, 12.0f};
    Vec3 offsetAtUpgrade{2.0f, -5.0f, 9.0f};
    Vec3 rotationOnGround{25.0f, 0.0f, 0.0f};
    Vec3 rotationOnWall{8.0f, 0.0f, 0.0f};
    float wallViewGroundReach = 0.0f;
};

// Throws LevelDataError naming `source` and the field.
CameraLevelData parseCameraLevelData(const nlohmann::json& level, const std::string& source);

}  // namespace rf::content
