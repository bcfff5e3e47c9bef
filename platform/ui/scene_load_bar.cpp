/*
 * Runs a scene load as a coroutine that shows its progress on a slider.
 */
#include "platform/ui/scene_load_bar.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace rf {

Routine loadSceneWithBar(Ref<UiSlider> bar, int sceneIndex, float delaySeconds) {
    co_await wait::seconds(delaySeconds);
    if (bar) bar->gameObject().setActive(true);
    auto op = Engine::get().loadSceneAsync(sceneIndex);
    while (!op->isDone()) {
        // Progress 0.45 sets the bar to 0.5; the clamp holds it at 1 past 0.9.
        if (bar) bar->setValue(std::clamp(op->progress() / 0.9f, 0.0f, 1.0f));
        co_await wait::nextFrame();
    }
    co_await wait::nextFrame();
}

}  // namespace rf
