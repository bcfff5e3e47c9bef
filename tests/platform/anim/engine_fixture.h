/*
 * Wipes the process-wide engine before and after each test, builds a scene from a callback and
 * advances time in fixed 1/60 s ticks.
 */
#pragma once
// Runs a scene through the engine so components get their lifecycle calls.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/engine.h"
#include "platform/core/routine.h"

namespace rf::test {

class EngineSceneTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        Engine::get().shutdown();
        RoutineScheduler::get().clear();
    }
    // Scene id 1 is registered again on each call, so one test can load repeatedly.
    static Scene& load(std::function<void(Scene&)> build) {
        Engine::get().registerScene(1, "anim", std::move(build));
        Engine::get().loadScene(1);
        return *Engine::get().activeScene();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Engine::get().tick(kFrame);
    }
};

}  // namespace rf::test
