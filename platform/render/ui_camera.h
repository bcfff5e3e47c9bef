#pragma once
// Connects a UI canvas to the scene's main camera, so widgets get world positions.
#include "platform/ui/ui_canvas.h"

namespace rf {

// Functions that follow Camera::main() as it changes; without a camera they map to the origin.
UiCamera mainCameraForUi();

}  // namespace rf
