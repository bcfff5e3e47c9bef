#include "hud/pop_up_flight.h"

#include <algorithm>

#include "platform/tween/ease.h"

namespace rf {

namespace {

// The share of a tween of `seconds` done at `elapsed`, eased.
float eased(Ease ease, float elapsed, float seconds) {
    return evaluateEase(ease, std::clamp(elapsed / seconds, 0.0f, 1.0f));
}

}  // namespace

PopUpPose popUpPoseAt(const PopUpFlight& flight, float age) {
    const float fading = age - flight.fadeAt;
    PopUpPose pose;
    pose.centre = flight.start;
    pose.centre.y += flight.rise * eased(Ease::OutCirc, age, kPopUpRiseSeconds);
    pose.centre.x += flight.side * flight.drift * eased(Ease::OutQuad, fading, kPopUpDriftSeconds);
    pose.centre = flight.carry.apply(pose.centre);
    pose.share = 1.0f - eased(Ease::OutQuad, fading, kPopUpShrinkSeconds);
    pose.extent = flight.extent.scaled(pose.share);
    return pose;
}

}  // namespace rf
