#include "ui/loading_wait_bar.h"

#include <algorithm>

#include "platform/core/time.h"

namespace rf {

void LoadingWaitBar::update() {
    shown_ += Time::deltaTime();
    const float t = seconds > 0 ? std::clamp(shown_ / seconds, 0.0f, 1.0f) : 1.0f;
    // Quick at first, slowing towards the end, as loading bars go.
    if (UiSlider* s = bar.get()) s->setValue(1.0f - (1.0f - t) * (1.0f - t));
}

}  // namespace rf
