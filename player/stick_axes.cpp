#include "player/stick_axes.h"

#include <algorithm>
#include <cmath>

namespace rf {

namespace {

// A quarter of the screen in whole pixels; a screen narrower than four pixels still divides by
// one rather than by zero.
float quarter(int pixels) {
    return float(std::max(pixels / 4, 1));
}

// Far below the share of one pixel on any screen, far above what float sums leave behind
// (full deflection minus three thirds of it is -9e-8, not 0). Rest must be exactly 0: the
// locomotion and the tray's sway test for it.
constexpr float kRounding = 1e-5f;

float settled(float axis) {
    const float v = std::clamp(axis, -1.0f, 1.0f);
    return std::fabs(v) < kRounding ? 0.0f : v;
}

}  // namespace

void updateStickAxes(float& hInput, float& vInput, const Touch* touch, int screenWidth,
                     int screenHeight) {
    if (!touch) return;
    if (touch->phase == TouchPhase::Moved || touch->phase == TouchPhase::Stationary) {
        hInput = settled(hInput + touch->deltaPosition.x / quarter(screenWidth));
        vInput = settled(vInput + touch->deltaPosition.y / quarter(screenHeight));
    } else {
        hInput = 0;
        vInput = 0;
    }
}

}  // namespace rf
