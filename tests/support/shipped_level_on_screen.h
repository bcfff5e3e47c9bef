#pragma once
// The shipped levels run headless on a phone-shaped or landscape screen: the screen's size and
// safe area go to the input, and each frame to the game's own lens as a window would tell it, so
// what the HUD and the camera lay out is what that screen shows.
//
//     class MyTest : public rf::test::ShippedLevelOnScreen {};
//     TEST_P(MyTest, ...) { Engine::get().loadScene(1); run(150); ... }
//     INSTANTIATE_TEST_SUITE_P(Screens, MyTest, ::testing::ValuesIn(rf::test::kPhoneScreens),
//                              rf::test::phoneScreenName);
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/touch_input.h"
#include "platform/render/camera.h"
#include "tests/support/phone_screen.h"
#include "tests/support/shipped_scenes_headless.h"
#include "tests/support/temp_data_folder.h"
#include "tests/support/widget_on_screen.h"

namespace rf::test {

// The counters, the gear and the hide button, in the screen's corners.
inline const char* const kHudCorners[] = {"MoneyPanel", "LevelPanel", "GearButton",
                                          "HideRocks_button"};

class ShippedLevelOnScreen : public ShippedScenesHeadless<::testing::TestWithParam<PhoneScreen>> {
protected:
    void SetUp() override {
        startScenes({.width = GetParam().width,
                     .height = GetParam().height,
                     .insets = GetParam().insets,
                     .freshSettings = true});
    }

    void run(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            // Headless nothing draws, so the lens is told the screen's shape as a window would.
            if (Camera* lens = Camera::main())
                lens->setPixelSize(GetParam().width, GetParam().height);
            TouchInput::instance().beginFrame();
            Engine::get().tick(Time::kFixedDeltaTime);
        }
    }

private:
    TempDataFolder data_{"rf_shipped_level_on_screen"};
};

}  // namespace rf::test
