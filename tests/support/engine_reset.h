#pragma once
// What a test that runs scenes clears before it starts and after it ends: every scene, its
// builder and template, the clock, the routines, the tweens and the shared random source.
// Routines, tweens and the random source live outside the scenes, so one left over from the
// last test would run on into the next, and a test would pass only when it runs first.
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/routine.h"
#include "platform/tween/tween_engine.h"

namespace rf::test {

inline void resetEngine() {
    Engine::get().shutdown();
    Engine::get().unregisterScenes();
    RoutineScheduler::get().clear();
    TweenEngine::get().killAll();
    Random::setGlobal(nullptr);
    Random::seedGlobal(0);
}

}  // namespace rf::test
