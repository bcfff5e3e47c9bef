#pragma once
// The screen of a second copy of the game on a data folder another copy is playing from: it says
// so and plays nothing, so nothing it does can overwrite the first copy's progress.
#include "platform/core/scene.h"

namespace rf {

// Registers it as the only scene, at build index 0.
void registerAlreadyOpenScene();

}  // namespace rf
