#include "platform/ui/scene_load_bar.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace rf {

Routine loadSceneWithBar(Ref<UiSlider> bar, int sceneIndex, float delaySeconds) {
    co_await wait::seconds(delaySeconds);
    if (bar) bar->gameObject().setActive(true);
    const float start = bar ? bar->value() : 0.0f;
    auto op = Engine::get().loadSceneAsync(sceneIndex);
    while (!op->isDone()) {
        const float loaded = std::clamp(op->progress() / 0.9f, 0.0f, 1.0f);
        if (bar) bar->setValue(std::max(bar->value(), start + (1.0f - start) * loaded));
        co_await wait::nextFrame();
    }
    if (bar) bar->setValue(1.0f);
    co_await wait::nextFrame();
}

}  // namespace rf
