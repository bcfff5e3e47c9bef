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

#include <ostream>
#include <string>

#include "content/game_content.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/touch_input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/ui_canvas.h"
#include "tests/support/engine_reset.h"
#include "tests/support/temp_data_folder.h"
#include "ui/game_settings.h"

namespace rf::test {

struct PhoneScreen {
    const char* name;
    int width;
    int height;
    ScreenInsets insets;  // a phone's notch and home bar, in pixels
};

inline void PrintTo(const PhoneScreen& s, std::ostream* out) {
    *out << s.name;
}

inline std::string phoneScreenName(const ::testing::TestParamInfo<PhoneScreen>& info) {
    return info.param.name;
}

inline const PhoneScreen kPhoneScreens[] = {{"720x1280", 720, 1280, {}},
                                            {"720x1560", 720, 1560, {}},
                                            {"1280x720", 1280, 720, {}},
                                            {"1280x600", 1280, 600, {}},
                                            {"720x1560_notched", 720, 1560, {0, 68, 0, 96}},
                                            {"1560x720_notched", 1560, 720, {96, 40, 68, 0}}};

// The counters, the gear and the hide button, in the screen's corners.
inline const char* const kHudCorners[] = {"MoneyPanel", "LevelPanel", "GearButton",
                                          "HideRocks_button"};

// A widget's rectangle in screen pixels (y up) as the last frame laid it out.
inline UiRect widgetOnScreen(const GameObject& widget) {
    const Transform* up = &widget.transform();
    while (up && !up->gameObject().getComponent<UiCanvas>()) up = up->parent();
    const float s = up ? up->gameObject().getComponent<UiCanvas>()->scale() : 0.0f;
    const UiRect& r = widget.getComponent<RectTransform>()->canvasRect();
    return {r.x * s, r.y * s, r.w * s, r.h * s};
}

class ShippedLevelOnScreen : public ::testing::TestWithParam<PhoneScreen> {
protected:
    void SetUp() override {
        resetEngine();
        PhysicsWorld::install();
        TweenEngine::install();
        gameSettings() = GameSettings();
        TouchInput::instance().setScreenSize(GetParam().width, GetParam().height);
        TouchInput::instance().setSafeInsets(GetParam().insets);
        content::registerScenes();
    }
    void TearDown() override {
        resetEngine();
        gameSettings() = GameSettings();
        TouchInput::instance().setSafeInsets({});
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
