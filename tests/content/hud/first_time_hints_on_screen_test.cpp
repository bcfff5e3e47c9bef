// The first-time markers over the real levels through the game's own camera, on phone-shaped and
// landscape screens: each marker in its turn (the climb, the shop, the tent) stands on the
// screen and off the counters, the gear and the hide button, whose corners a landscape screen's
// high view would otherwise put it on, and points down at its place, on a phone with a notch
// and a home bar too.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <fmt/format.h>

#include "hud/game_settings.h"
#include "hud/place_hints.h"
#include "hud/pop_up_placement.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "player/player.h"
#include "tests/support/shipped_level_on_screen.h"

namespace rf::content {
namespace {

const char* const kHints[] = {"climb", "shop", "tent"};

bool overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

class FirstTimeHintsOnScreen : public test::ShippedLevelOnScreen {};

TEST_P(FirstTimeHintsOnScreen, EachMarkerStandsOnTheScreenOffTheHudsCorners) {
    const test::PhoneScreen& screen = GetParam();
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
            const UiRect m = test::widgetOnScreen(*marker);
            // Its arrow's tip over the place, lowered at most down to the place itself.
            const PlaceHints* hints = scene.findComponent<PlaceHints>();
            ASSERT_TRUE(hints && hints->current() && hints->current()->place);
            const Vec3 place = hints->current()->place->position();
            const Camera& lens = *Camera::main();
            const float tip = m.y;
            const Vec3 over = lens.worldToScreenPoint(place + Vec3(0, hints->Height, 0));
            const bool atASide = over.x < 0.0f || over.x > float(screen.width);
            if (atASide) {
                // Held at the screen's side, it points the way and keeps off the miner, who
                // may walk at the same height there.
                const std::optional<ScreenBox> him =
                    minerBox(lens, Player::instance->transform().position());
                ASSERT_TRUE(him);
                const UiRect body{him->min.x, him->min.y, him->max.x - him->min.x,
                                  him->max.y - him->min.y};
                EXPECT_FALSE(overlap(m, body)) << "over the miner";
            } else {
                EXPECT_LE(tip, over.y + 1);
                EXPECT_GE(tip, lens.worldToScreenPoint(place).y - 1);
            }
            // Inside the safe area: a landscape phone's notch takes a side.
            EXPECT_GE(m.x, screen.insets.left);
            EXPECT_GE(m.y, screen.insets.bottom);
            EXPECT_LE(m.right(), float(screen.width) - screen.insets.right);
            EXPECT_LE(m.bottom(), float(screen.height) - screen.insets.top);
            for (const char* name : test::kHudCorners) {
                const GameObject* widget = scene.find(name);
                ASSERT_NE(widget, nullptr) << name;
                EXPECT_FALSE(overlap(m, test::widgetOnScreen(*widget)))
                    << "over " << name << ": marker " << m.x << "," << m.y << " " << m.w << "x"
                    << m.h;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstTimeHintsOnScreen, ::testing::ValuesIn(test::kPhoneScreens),
                         test::phoneScreenName);

}  // namespace
}  // namespace rf::content
