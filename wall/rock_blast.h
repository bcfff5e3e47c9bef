#pragma once
// The burst shown where a charge removes a block.
#include "platform/core/game_object.h"

namespace rf {

// Gives the burst's particle system the material of the first drawn part of the block, so the
// burst takes the block's colour, darkening included.
void tintBurst(GameObject& burst, const GameObject& rock);

}  // namespace rf
