#pragma once
// A scene that shows what the renderer does: a lit wall of bevelled blocks in hardness bands
// with shadows, faceted gems with glows, a looping burst of rock chips and sparkles, a price
// pop-up in the world and a HUD panel with text, a level bar and a button.
#include "platform/core/scene.h"

namespace rf {

void buildRenderDemoScene(Scene& scene);

}  // namespace rf
