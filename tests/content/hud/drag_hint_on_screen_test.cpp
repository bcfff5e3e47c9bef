// The first-time drag hint in the shipped first level through the game's own camera, on
// phone-shaped and landscape screens: all through the hand's sweep, the caption and the hand
// stay on the screen, off the miner and off the counters, the gear and the hide button.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>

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
#include "tray/climber_link.h"
#include "ui/drag_hint.h"
#include "ui/game_settings.h"
#include "ui/pop_up_placement.h"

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

const char* const kHudCorners[] = {"MoneyPanel", "LevelPanel", "GearButton", "HideRocks_button"};

// A widget's box in screen pixels (y up) as the last frame laid it out.
ScreenBox onScreen(const GameObject& widget) {
    const Transform* up = &widget.transform();
    while (up && !up->gameObject().getComponent<UiCanvas>()) up = up->parent();
    const float s = up ? up->gameObject().getComponent<UiCanvas>()->scale() : 0.0f;
    const UiRect& r = widget.getComponent<RectTransform>()->canvasRect();
    return {Vec2(r.x, r.y) * s, Vec2(r.right(), r.bottom()) * s};
}

class DragHintOnScreen : public ::testing::TestWithParam<Screen> {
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

    test::TempDataFolder data_{"rf_drag_hint_on_screen"};
};

TEST_P(DragHintOnScreen, CaptionAndHandKeepOffTheMinerAndTheHud) {
    const Screen& screen = GetParam();
    Engine::get().loadScene(1);
    // The miner lands where the level starts him and the view settles on him.
    run(150);
    Scene& scene = *Engine::get().activeScene();
    const DragHint* hint = scene.findComponent<DragHint>();
    ASSERT_TRUE(hint && hint->Hint && hint->Hand);
    const Transform* caption = hint->Hint->transform().find("Caption");
    ASSERT_NE(caption, nullptr);
    const Transform* miner = ClimberRef(findClimber(scene)).transform();
    ASSERT_NE(miner, nullptr);
    const ScreenBox frame{Vec2(0.0f), Vec2(float(screen.width), float(screen.height))};
    // One whole sweep of the hand, there and back.
    const int frames = int(hint->SweepSeconds / Time::kFixedDeltaTime) + 1;
    for (int f = 0; f < frames; ++f) {
        run(1);
        ASSERT_TRUE(hint->Hint->activeInHierarchy());
        const std::optional<ScreenBox> body = minerBox(*Camera::main(), miner->position());
        ASSERT_TRUE(body);
        const std::pair<const char*, ScreenBox> parts[] = {
            {"caption", onScreen(caption->gameObject())},
            {"hand", onScreen(hint->Hand->gameObject())}};
        for (const auto& [name, box] : parts) {
            SCOPED_TRACE(::testing::Message()
                         << name << " in frame " << f << " at " << box.min.x << "," << box.min.y
                         << " to " << box.max.x << "," << box.max.y);
            EXPECT_FALSE(box.overlaps(*body))
                << "over the miner at " << body->min.x << "," << body->min.y << " to "
                << body->max.x << "," << body->max.y;
            EXPECT_GE(box.min.x, frame.min.x);
            EXPECT_GE(box.min.y, frame.min.y);
            EXPECT_LE(box.max.x, frame.max.x);
            EXPECT_LE(box.max.y, frame.max.y);
            for (const char* widget : kHudCorners) {
                const GameObject* w = scene.find(widget);
                ASSERT_NE(w, nullptr) << widget;
                EXPECT_FALSE(box.overlaps(onScreen(*w))) << "over " << widget;
            }
        }
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, DragHintOnScreen, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rf::content
