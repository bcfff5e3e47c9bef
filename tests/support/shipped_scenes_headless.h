#pragma once
// The shipped scenes on a fresh engine, headless: physics and tweens installed, the scenes
// registered, and the touch input fresh on the test's screen. A test that plays the same run
// every time seeds the shared random source; one that reads or changes the settings starts, and
// leaves, them as a new player has them. The test loads the scene it starts in.
//
//     class MyTest : public rf::test::ShippedScenesHeadless<> {
//     protected:
//         void SetUp() override {
//             startScenes({.width = 540, .height = 960, .seed = 1});
//             Engine::get().loadScene(1);
//         }
//     };
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "content/game_content.h"
#include "hud/game_settings.h"
#include "platform/core/random.h"
#include "platform/input/touch_input.h"
#include "platform/physics/physics_world.h"
#include "platform/tween/tween_engine.h"
#include "tests/support/engine_reset.h"

namespace rf::test {

struct HeadlessStart {
    int width;
    int height;
    ScreenInsets insets{};
    std::optional<std::uint64_t> seed;
    bool freshSettings = false;
};

template <class Base = ::testing::Test>
class ShippedScenesHeadless : public Base {
protected:
    void startScenes(const HeadlessStart& start) {
        start_ = start;
        resetEngine();
        if (start.seed) Random::seedGlobal(*start.seed);
        PhysicsWorld::install();
        TweenEngine::install();
        if (start.freshSettings) gameSettings() = GameSettings();
        content::registerScenes();
        TouchInput::instance().reset();
        TouchInput::instance().setScreenSize(start.width, start.height);
        TouchInput::instance().setSafeInsets(start.insets);
    }
    void TearDown() override {
        resetEngine();
        TouchInput::instance().reset();
        TouchInput::instance().setSafeInsets({});
        if (start_.freshSettings) gameSettings() = GameSettings();
    }

private:
    HeadlessStart start_{};
};

}  // namespace rf::test
