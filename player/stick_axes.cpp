#include "player/stick_axes.h"

#include <algorithm>

namespace rf {

namespace {

// A quarter of the screen in whole pixels; a screen narrower than four pixels still divides by
// one rather than by zero.
float quarter(int pixels) {
    return float(std::max(pixels / 4, 1));
}

}  // namespace

void updateStickAxes(float& hInput, float& vInput, const Touch* touch, int screenWidth,
                     int screenHeight) {
    if (!touch) return;
    if (touch->phase == TouchPhase::Moved || touch->phase == TouchPhase::Stationary) {
        hInput = std::clamp(hInput + touch->deltaPosition.x / quarter(screenWidth), -1.0f, 1.0f);
        vInput = std::clamp(vInput + touch->deltaPosition.y / quarter(screenHeight), -1.0f, 1.0f);
    } else {
        hInput = 0;
        vInput = 0;
    }
}

}  // namespace rf
