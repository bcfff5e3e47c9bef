#pragma once
// Game time. Inside fixedUpdate, deltaTime() is the physics step.
#include <cstdint>

namespace rf {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static float deltaTime() { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static double time() { return time_; }
    static std::uint64_t frameCount() { return frameCount_; }
    // Counts the physics steps begun since the program started (never reset, so a step number
    // is never seen twice); inside a step, that step's number.
    static std::uint64_t fixedStepCount() { return fixedStepCount_; }
    static bool inFixedStep() { return inFixedStep_; }

private:
    friend class Engine;
    friend class TimeControl;
    static inline float deltaTime_ = 1.0f / 60.0f;
    static inline double time_ = 0.0;
    static inline std::uint64_t frameCount_ = 0;
    static inline std::uint64_t fixedStepCount_ = 0;
    static inline bool inFixedStep_ = false;
};

// Lets tests and tools set the clock without running the engine.
class TimeControl {
public:
    static void set(double time, float deltaTime) {
        Time::time_ = time;
        Time::deltaTime_ = deltaTime;
    }
    static void setFrameCount(std::uint64_t frames) { Time::frameCount_ = frames; }
};

}  // namespace rf
