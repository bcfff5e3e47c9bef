#pragma once
// What a test that runs scenes clears before it starts and after it ends: every scene and
// template, the clock, the routines and the tweens. Routines and tweens live outside the scenes,
// so one left over from the last test would run on into the next.
#include "platform/core/engine.h"
#include "platform/core/routine.h"
#include "platform/tween/tween_engine.h"

namespace rf::test {

inline void resetEngine() {
    Engine::get().shutdown();
    RoutineScheduler::get().clear();
    TweenEngine::get().killAll();
}

}  // namespace rf::test
