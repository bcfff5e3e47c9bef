#pragma once
// The save-failure notice of a scene's canvas: a small panel near the top of the screen.
#include "platform/core/game_object.h"

namespace rf {

// Adds the notice on top of what `root` holds so far.
void addSaveNotice(GameObject& root);

}  // namespace rf
