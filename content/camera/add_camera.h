#pragma once
// Puts the game camera into a level scene: the main camera with the follow behaviour and its
// three views, placed at once where the ground view puts it, so that the first frame does not
// sweep in from elsewhere.
//
//     const auto view = rf::content::parseCameraLevelData(level, source);
//     rf::content::addCamera(scene, view, playerTransform);
//
// The camera follows after every other after-update call has moved the character: the
// execution order must put CameraController last among them.
#include "content/camera/camera_level_data.h"
#include "platform/core/scene.h"

namespace rf {
class CameraController;
}

namespace rf::content {

CameraController& addCamera(Scene& scene, const CameraLevelData& data, Transform& followTarget);

}  // namespace rf::content
