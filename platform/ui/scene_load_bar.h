#pragma once
// The loading screen's bar: a pause behind the screen, then the bar shows the load of a scene.
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/ui/ui_widgets.h"

namespace rf {

// Waits `delaySeconds`, shows `bar` and fills what is left of it with the load of scene
// `sceneIndex`, from where the bar stands when the load begins; the bar never goes back. A scene
// loads to 0.9 before it is done, so 0.9 reads as a full bar. Ends the frame after the load.
Routine loadSceneWithBar(Ref<UiSlider> bar, int sceneIndex, float delaySeconds);

}  // namespace rf
