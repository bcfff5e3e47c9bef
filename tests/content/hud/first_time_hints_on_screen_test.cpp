// The first-time markers over the real levels through the game's own camera, on phone-shaped and
// landscape screens: each marker in its turn (the climb, the shop, the tent) stands on the
// screen and off the counters, the gear and the hide button, whose corners a landscape screen's
// high view would otherwise put it on, and points down at its place, on a phone with a notch
// and a home bar too.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <fmt/format.h>

#include "content/game_content.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/touch_input.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/ui_canvas.h"
#include "tests/support/engine_reset.h"
#include "tests/support/temp_data_folder.h"
#include "ui/game_settings.h"
#include "ui/place_hints.h"

namespace rf::content {
namespace {

struct Screen {
    const char* name;
    int width;
    int height;
    ScreenInsets insets;  // a phone's notch and home bar, in pixels
};

void PrintTo(const Screen& s, std::ostream* out) {
    *out << s.name;
}

const Screen kScreens[] = {{"720x1280", 720, 1280, {}},
                           {"720x1560", 720, 1560, {}},
                           {"1280x720", 1280, 720, {}},
                           {"1280x600", 1280, 600, {}},
                           {"720x1560_notched", 720, 1560, {0, 68, 0, 96}},
                           {"1560x720_notched", 1560, 720, {96, 40, 68, 0}}};

const char* const kHints[] = {"climb", "shop", "tent"};
const char* const kHudCorners[] = {"MoneyPanel", "LevelPanel", "GearButton", "HideRocks_button"};

// A widget's rectangle in screen pixels (y up) as the last frame laid it out.
UiRect onScreen(const GameObject& widget) {
    const Transform* up = &widget.transform();
    while (up && !up->gameObject().getComponent<UiCanvas>()) up = up->parent();
    const float s = up ? up->gameObject().getComponent<UiCanvas>()->scale() : 0.0f;
    const UiRect& r = widget.getComponent<RectTransform>()->canvasRect();
    return {r.x * s, r.y * s, r.w * s, r.h * s};
}

bool overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

class FirstTimeHintsOnScreen : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        test::resetEngine();
        PhysicsWorld::install();
        TweenEngine::install();
        gameSettings() = GameSettings();
        TouchInput::instance().setScreenSize(GetParam().width, GetParam().height);
        TouchInput::instance().setSafeInsets(GetParam().insets);
        registerScenes();
    }
    void TearDown() override {
        test::resetEngine();
        gameSettings() = GameSettings();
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

    test::TempDataFolder data_{"rf_first_time_hints_on_screen"};
};

TEST_P(FirstTimeHintsOnScreen, EachMarkerStandsOnTheScreenOffTheHudsCorners) {
    const Screen& screen = GetParam();
    for (int sceneIndex = 1; sceneIndex <= 4; ++sceneIndex) {
        for (const char* hint : kHints) {
            SCOPED_TRACE(fmt::format("level {}, {}", sceneIndex, hint));
            // The hints before this one are done, so this one is the marker shown.
            gameSettings() = GameSettings();
            for (const char* before : kHints) {
                if (std::string(before) == hint) break;
                gameSettings().markHintShown(before);
            }
            Engine::get().loadScene(sceneIndex);
            // The miner lands where the level starts him and the view settles on him.
            run(150);
            Scene& scene = *Engine::get().activeScene();
            const GameObject* marker = scene.find(std::string("Hint_") + hint);
            ASSERT_NE(marker, nullptr);
            ASSERT_TRUE(marker->activeInHierarchy());
            const UiRect m = onScreen(*marker);
            // Its arrow's tip over the place, lowered at most down to the place itself.
            const PlaceHints* hints = scene.findComponent<PlaceHints>();
            ASSERT_TRUE(hints && hints->current() && hints->current()->place);
            const Vec3 place = hints->current()->place->position();
            const Camera& lens = *Camera::main();
            const float tip = m.y;
            EXPECT_LE(tip, lens.worldToScreenPoint(place + Vec3(0, hints->Height, 0)).y + 1);
            EXPECT_GE(tip, lens.worldToScreenPoint(place).y - 1);
            EXPECT_GE(m.x, 0.0f);
            EXPECT_GE(m.y, 0.0f);
            EXPECT_LE(m.right(), float(screen.width));
            EXPECT_LE(m.bottom(), float(screen.height));
            for (const char* name : kHudCorners) {
                const GameObject* widget = scene.find(name);
                ASSERT_NE(widget, nullptr) << name;
                EXPECT_FALSE(overlap(m, onScreen(*widget)))
                    << "over " << name << ": marker " << m.x << "," << m.y << " " << m.w << "x"
                    << m.h;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstTimeHintsOnScreen, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rf::content
