#pragma once
// Holds a loop that is called more often than it should run (a browser's animation frames on
// a 120 or 144 Hz screen) to at most 60 frames a second. Deadlines advance by whole frame
// periods, so a screen whose rate is no multiple of 60 still averages 60; a loop that falls
// behind (a hidden tab, a slow frame) starts afresh instead of running a burst.
namespace rf {

class FrameCap {
public:
    static constexpr double kFramePeriodMs = 1000.0 / 60.0;
    // A call this close before its deadline runs anyway: a 60 Hz screen's callbacks jitter
    // around the deadline and must not be halved to 30 frames a second.
    static constexpr double kEarlyToleranceMs = 2.0;

    // Whether a frame runs at time `nowMs` (any steady clock in milliseconds).
    bool due(double nowMs);

private:
    double nextMs_ = 0;
    bool started_ = false;
};

}  // namespace rf
