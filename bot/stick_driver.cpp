/*
 * Picks one finger step per frame from the finger's state and the gap between wanted and current
 * axes. No drag progress is stored here, so the caller must pass up-to-date axes and finger
 * position each time.
 */
#include "bot/stick_driver.h"

#include <algorithm>

namespace rf::bot {

namespace {

// 1083 pixels give 270, not 270.75; the minimum of 1 keeps the scale above zero on tiny sizes.
float quarter(float pixels) {
    return float(std::max(int(pixels) / 4, 1));
}

}  // namespace

StickDriver::StickDriver(Vec2 screenSize)
    : screen_(screenSize),
      fullDeflection_(quarter(screenSize.x), quarter(screenSize.y)),
      anchor_(screenSize * 0.5f) {}

bool StickDriver::onScreen(Vec2 p) const {
    return p.x >= kEdgeMargin && p.y >= kEdgeMargin && p.x <= screen_.x - kEdgeMargin &&
           p.y <= screen_.y - kEdgeMargin;
}

FingerStep StickDriver::steer(Vec2 wanted, Vec2 current, const FingerState& finger) const {
    if (!finger.down) return {FingerStep::Kind::Press, anchor_};
    const Vec2 want(std::clamp(wanted.x, -1.0f, 1.0f), std::clamp(wanted.y, -1.0f, 1.0f));
    // Going from 0.25 to 0.75 with a 270-pixel quarter drags 135 pixels.
    const Vec2 drag = (want - current) * fullDeflection_;
    if (drag.x == 0.0f && drag.y == 0.0f) return {FingerStep::Kind::Hold, finger.at};
    const Vec2 next = finger.at + drag;
    // Lifting recentres the stick; the next frame presses at the anchor again.
    if (!onScreen(next)) return {FingerStep::Kind::Release, finger.at};
    return {FingerStep::Kind::MoveTo, next};
}

}  // namespace rf::bot
