#include "hud/loading_wait_bar.h"

#include <algorithm>

#include "platform/core/time.h"

namespace rf {

void LoadingWaitBar::onEnable() {
    shown_ = 0;
    if (UiSlider* s = bar.get()) s->setValue(from);
}

void LoadingWaitBar::update() {
    shown_ += Time::deltaTime();
    const float t = seconds > 0 ? std::clamp(shown_ / seconds, 0.0f, 1.0f) : 1.0f;
    // Quick at first, slowing towards the end, as loading bars go.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    if (UiSlider* s = bar.get())
        s->setValue(std::max(s->value(), from + (waitShare - from) * eased));
}

float& firstLoaderStart() {
    static float start = 0.0f;
    return start;
}

}  // namespace rf
