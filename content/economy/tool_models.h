#pragma once
// The three tool models in the order of the level bands that use them (pickaxe from level 0,
// big pickaxe from 6, drill from 13), each drawn with two materials, and the sparkles of a tool
// upgrade. Made once in the engine's template scene.
#include <vector>

#include "platform/core/scene.h"

namespace rf::content {

std::vector<GameObject*> toolModelTemplates(Scene& templates);
GameObject& toolUpgradeParticleTemplate(Scene& templates);

}  // namespace rf::content
