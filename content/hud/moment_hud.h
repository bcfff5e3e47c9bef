#pragma once
// The level-complete banner with its confetti and the first-time drag hint, on a canvas of
// their own over the HUD.
#include "platform/core/scene.h"
#include "ui/drag_hint.h"
#include "ui/level_complete_moment.h"
#include "ui/ui_manager.h"

namespace rf::content {

struct MomentParts {
    LevelCompleteMoment* moment = nullptr;
    DragHint* dragHint = nullptr;
};

MomentParts addMomentHud(Scene& scene, UIManager& hud);

}  // namespace rf::content
