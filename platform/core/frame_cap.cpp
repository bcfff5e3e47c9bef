/*
 * Compares each call's time with a moving deadline.
 */
#include "platform/core/frame_cap.h"

namespace rf {

bool FrameCap::due(double nowMs) {
    if (started_ && nowMs < nextMs_ - kEarlyToleranceMs) return false;
    started_ = true;
    nextMs_ += kFramePeriodMs;
    // With a deadline of 100, a call at 98 runs and sets 116.7; a call at 130 finds 116.7 already
    // past and sets 146.7.
    if (nextMs_ <= nowMs) nextMs_ = nowMs + kFramePeriodMs;
    return true;
}

}  // namespace rf
