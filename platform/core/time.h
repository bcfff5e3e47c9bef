#pragma once
// Game time. Inside fixedUpdate, deltaTime() is the physics step. While the game is paused
// (Engine::setGamePaused) game time stands still; the unscaled clock counts every frame's time,
// for what must go on in a pause (the pause menu, the app's run length and screenshots).
#include <cstdint>

namespace rf {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static float deltaTime() { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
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
    static inline double unscaledTime_ = 0.0;
    static inline float unscaledDeltaTime_ = 1.0f / 60.0f;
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
        Time::unscaledTime_ = time;
        Time::unscaledDeltaTime_ = deltaTime;
    }
    static void setFrameCount(std::uint64_t frames) { Time::frameCount_ = frames; }
};

}  // namespace rf
