#pragma once
// The way a price pop-up goes, from the moment it shows to the moment it is gone: it rises, and
// from the fade on it drifts away from the miner and shrinks to nothing. The pop-up is moved by
// it (sell_pop_up_motion.h) and the layout that keeps pop-ups apart forecasts by it, so the
// forecast is where the pop-up goes.
#include "platform/core/math.h"

namespace rf {

inline constexpr float kPopUpRiseSeconds = 1.3f;
inline constexpr float kPopUpFadeDelay = 0.6f;
inline constexpr float kPopUpDrift = 3.0f;  // world units towards its side
inline constexpr float kPopUpDriftSeconds = 0.5f;
inline constexpr float kPopUpShrinkSeconds = 0.4f;
// Shrunk to nothing and destroyed.
inline constexpr float kPopUpLife = kPopUpFadeDelay + kPopUpShrinkSeconds;

// What a pop-up draws about its place, across and up the screen, in world units: the gem's
// icon on the left and the price, as long as its text, on the right.
struct PopUpExtent {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    PopUpExtent scaled(float by) const { return {min * by, max * by}; }
};

// How far the eye the way was planned from has moved and turned since: the way goes along with
// it, keeping its place in the view (a point at `from` is carried to `to`, turned about it).
struct ViewCarry {
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    Quat turn{1.0f, 0.0f, 0.0f, 0.0f};

    Vec3 apply(const Vec3& p) const { return to + turn * (p - from); }
};

struct PopUpFlight {
    Vec3 start{0.0f};
    float rise = 0.0f;
    PopUpExtent extent;  // at full size
    float side = 1.0f;   // +1 drifts right, -1 left
    // How far it drifts as it fades: shorter where the frame's edge is nearer.
    float drift = kPopUpDrift;
    ViewCarry carry;
    // When it starts to fade, drift and shrink: earlier than usual when it must make way.
    float fadeAt = kPopUpFadeDelay;

    float end() const { return fadeAt + kPopUpShrinkSeconds; }
};

struct PopUpPose {
    Vec3 centre{0.0f};
    PopUpExtent extent;
    float share = 1.0f;  // of its full size
};

// Where the pop-up is and how large, `age` seconds after it showed.
PopUpPose popUpPoseAt(const PopUpFlight& flight, float age);

}  // namespace rf
