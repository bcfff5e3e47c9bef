#pragma once
// Turns a wanted stick deflection into what one finger does in the coming frame. The game's
// invisible stick adds each frame's drag to its axes, a quarter of the screen's width (height)
// in pixels giving full deflection, and sets both axes to 0 when a finger comes down or lifts.
// So the driver presses at an anchor point, then drags by the difference between the wanted
// deflection and the one the game holds now, and lifts and presses again at the anchor when
// the next drag would leave the screen. It works from the axes the game will hold once its next
// physics step has taken the movement still waiting (a frame without a step keeps it waiting).
#include "platform/core/math.h"

namespace rf::bot {

struct FingerStep {
    enum class Kind { Hold, Press, MoveTo, Release };
    Kind kind = Kind::Hold;
    Vec2 at{0.0f};  // screen pixels, y up (Press, MoveTo)
};

struct FingerState {
    bool down = false;
    Vec2 at{0.0f};
};

class StickDriver {
public:
    static constexpr float kEdgeMargin = 8.0f;

    explicit StickDriver(Vec2 screenSize);

    // The drag in pixels that moves each axis from 0 to 1, as the game divides: a whole-number
    // quarter of the screen's width and height.
    Vec2 fullDeflectionPixels() const { return fullDeflection_; }
    // Where a drag starts; a point on which no button lies.
    void setAnchor(Vec2 anchor) { anchor_ = anchor; }
    Vec2 anchor() const { return anchor_; }

    // One frame towards `wanted` (each axis -1..1, clamped), given the axes the game holds now.
    FingerStep steer(Vec2 wanted, Vec2 current, const FingerState& finger) const;

private:
    bool onScreen(Vec2 p) const;

    Vec2 screen_;
    Vec2 fullDeflection_;
    Vec2 anchor_;
};

}  // namespace rf::bot
