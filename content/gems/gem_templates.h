#pragma once
// The gem templates: 21 faceted, shiny gems, seven colours in three sizes, each with a soft glow
// sprite as its first child and a box collider on the gem layer; and the sparkle that now and
// then lights on a gem. Made once in the engine's template scene and reused by every level.
#include <vector>

#include "platform/core/scene.h"

namespace rf::content {

// In kind order: position i holds the template of the kind numbered i + 1.
std::vector<GameObject*> gemTemplates(Scene& templates);
GameObject& gemSparkleTemplate(Scene& templates);

}  // namespace rf::content
