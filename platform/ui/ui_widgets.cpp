/*
 * Keeps a slider's value inside its range and maps it to the fraction that sizes the fill.
 */
#include "platform/ui/ui_widgets.h"

#include <algorithm>

namespace rf {

void UiSlider::setValue(float v) {
    // The limits are put in order first because std::clamp needs low <= high.
    float low = std::min(minValue, maxValue);
    float high = std::max(minValue, maxValue);
    value_ = std::clamp(v, low, high);
}

float UiSlider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

}  // namespace rf
