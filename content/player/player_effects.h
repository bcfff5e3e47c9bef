#pragma once
// The effects of the miner's impacts, as templates under an inactive holder: the dust cloud
// (coloured like the rock when spawned), the sparkles of soft, medium and hard rock, and the
// burst of rock fragments (given the rock's material and count when spawned).
#include "platform/core/game_object.h"

namespace rf::content {

struct PlayerEffects {
    GameObject* smoke = nullptr;
    GameObject* sparklesEasy = nullptr;
    GameObject* sparklesMedium = nullptr;
    GameObject* sparklesHard = nullptr;
    GameObject* fragments = nullptr;
};

PlayerEffects buildPlayerEffects(Scene& scene, Transform& holder);

}  // namespace rf::content
