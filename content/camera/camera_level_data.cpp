/*
 * Reads the level's camera settings field by field, handing each struct default to the reader as
 * the fallback, so the defaults are written down only in the struct.
 */
#include "content/camera/camera_level_data.h"

#include <limits>

#include "content/shop/object_reader.h"

namespace rf::content {

CameraLevelData parseCameraLevelData(const nlohmann::json& level, const std::string& source) {
    const ObjectReader r(level, "camera", source);
    // Leaves a side of the range open to every finite float; of the numbers, only the zoom delay
    // has a real limit, zero.
    constexpr float kBig = std::numeric_limits<float>::max();
    CameraLevelData d;
    d.smoothSpeed = r.number("smooth_speed", d.smoothSpeed, -kBig, kBig);
    d.zoomDelay = r.number("zoom_delay", d.zoomDelay, 0.0f, kBig);
    d.offsetOnGround = r.vector("offset_on_ground", d.offsetOnGround);
    d.offsetOnWall = r.vector("offset_on_wall", d.offsetOnWall);
    d.offsetAtUpgrade = r.vector("offset_at_upgrade", d.offsetAtUpgrade);
    d.rotationOnGround = r.vector("rotation_on_ground", d.rotationOnGround);
    d.rotationOnWall = r.vector("rotation_on_wall", d.rotationOnWall);
    d.wallViewGroundReach = r.number("wall_view_ground_reach", d.wallViewGroundReach, -kBig, kBig);
    return d;
}

}  // namespace rf::content
