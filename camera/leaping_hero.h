#pragma once
// The miner as the end of a level watches him leap out of it: his model and what his tray
// carries up with him, its sides and the gems on it, but not its rope, which may reach far up
// the wall.
#include <functional>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/render/aabb.h"

namespace rf {

class Scene;

// `miner`'s object, then the tray's parts that leap with him; none of what is missing.
std::vector<Ref<GameObject>> leapingHeroParts(Scene& scene, GameObject* miner);

// `drawn` with the world box of each shown mesh of the shown parts.
void forEachDrawnBox(const std::vector<Ref<GameObject>>& parts,
                     const std::function<void(const Aabb&)>& drawn);

}  // namespace rf
