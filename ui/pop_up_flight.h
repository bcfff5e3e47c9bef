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

struct PopUpFlight {
    Vec3 start{0.0f};
    float rise = 0.0f;
    Vec2 half{0.0f};    // half width and height at full size, world units
    float side = 1.0f;  // +1 drifts right, -1 left
};

struct PopUpPose {
    Vec3 centre{0.0f};
    Vec2 half{0.0f};
    float share = 1.0f;  // of its full size
};

// Where the pop-up is and how large, `age` seconds after it showed.
PopUpPose popUpPoseAt(const PopUpFlight& flight, float age);

}  // namespace rf
