// The first-time drag hint in the shipped first level through the game's own camera, on
// phone-shaped and landscape screens: all through the hand's sweep, the caption and the hand
// stay on the screen, off the miner and off the counters, the gear and the hide button.
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "hud/drag_hint.h"
#include "hud/pop_up_placement.h"
#include "links/climber_link.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "tests/support/shipped_level_on_screen.h"

namespace rf::content {
namespace {

// A widget's box in screen pixels (y up) as the last frame laid it out.
ScreenBox onScreen(const GameObject& widget) {
    const UiRect r = test::widgetOnScreen(widget);
    return {Vec2(r.x, r.y), Vec2(r.right(), r.bottom())};
}

class DragHintOnScreen : public test::ShippedLevelOnScreen {};

TEST_P(DragHintOnScreen, CaptionAndHandKeepOffTheMinerAndTheHud) {
    const test::PhoneScreen& screen = GetParam();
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
            for (const char* widget : test::kHudCorners) {
                const GameObject* w = scene.find(widget);
                ASSERT_NE(w, nullptr) << widget;
                EXPECT_FALSE(box.overlaps(onScreen(*w))) << "over " << widget;
            }
        }
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, DragHintOnScreen, ::testing::ValuesIn(test::kPhoneScreens),
                         test::phoneScreenName);

}  // namespace
}  // namespace rf::content
