/*
 * Gives each test an emptied engine and its own scene, and lets it move time by explicit steps.
 * The engine is one shared instance, so it is cleared both before and after a test.
 */
#pragma once
// A clean tween engine and a live scene with objects to tween, for every tween test.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/scene.h"
#include "platform/tween/tween_engine.h"
#include "platform/tween/tweens.h"

namespace rf::test {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { clearEngine(); }
    void TearDown() override { clearEngine(); }

    // The update of length 0 gives the engine a pass over the killed tweens without moving time.
    // In TearDown this happens while scene_ and its objects still exist, since members are
    // destroyed later.
    static void clearEngine() {
        TweenEngine::get().killAll();
        TweenEngine::get().update(0);
    }
    static void step(float dt, int times = 1) {
        for (int i = 0; i < times; ++i) TweenEngine::get().update(dt);
    }
    Transform& object(const std::string& name = "obj", Transform* parent = nullptr) {
        return scene_->createObject(name, parent).transform();
    }
    Scene& scene() { return *scene_; }

private:
    std::unique_ptr<Scene> scene_ = std::make_unique<Scene>("tweens", 1, true);
};

inline void expectVec3(const Vec3& actual, const Vec3& expected, float eps,
                       const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, eps) << what;
    EXPECT_NEAR(actual.y, expected.y, eps) << what;
    EXPECT_NEAR(actual.z, expected.z, eps) << what;
}

}  // namespace rf::test
