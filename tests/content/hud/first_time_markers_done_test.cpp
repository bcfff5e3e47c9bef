// The first-time markers of the shipped first level go when the player has done what they point
// to, wherever he did it: a climb started at the far corner of the wall's jump zone, well away
// from the spot the climb marker stands over, dismisses it, and no marker stands over the view
// while he is up on the wall. A marker points the way to its place, down at it or to the side it
// lies on. A settings file written before still gives the same markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "hud/game_settings.h"
#include "hud/ui_manager.h"
#include "platform/core/data_folder.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/shape_colliders.h"
#include "platform/ui/ui_widgets.h"
#include "player/player.h"
#include "player/zones.h"
#include "tests/support/shipped_level_on_screen.h"
#include "tests/support/temp_folder.h"

namespace rf::content {
namespace {

const char* const kHints[] = {"climb", "shop", "tent"};

// The marker on the screen, or "none".
std::string markerShown() {
    std::string shown = "none";
    for (const char* hint : kHints) {
        const GameObject* marker = Engine::get().activeScene()->find(std::string("Hint_") + hint);
        if (marker && marker->activeInHierarchy()) shown = shown == "none" ? hint : "several";
    }
    return shown;
}

std::string settingsPath() {
    return dataFolder() + "/" + kSettingsFileName;
}

class FirstTimeMarkersDone : public test::ShippedLevelOnScreen {};

TEST_P(FirstTimeMarkersDone, AClimbFarFromTheMarkerDismissesItAndNoMarkerShowsOnTheWall) {
    Engine::get().loadScene(1);
    run(150);
    ASSERT_EQ(markerShown(), "climb");
    Scene& scene = *Engine::get().activeScene();
    Player* player = Player::instance.get();
    const JumpZone* zone = scene.findComponent<JumpZone>();
    ASSERT_TRUE(player && zone && player->isOnGround);
    // The miner's body just into the zone's front corner on the tent's side, the way a player
    // coming from the tent steps onto the wall.
    const Bounds area = zone->gameObject().getComponent<BoxCollider>()->bounds();
    const Bounds body = player->PlayerModel->getComponent<CapsuleCollider>()->bounds();
    const Vec3 offset = body.center - player->transform().position();
    const Vec3 into(0.05f, 0.0f, 0.05f);
    const Vec3 corner(area.max().x + body.extents.x - into.x, player->transform().position().y,
                      area.min().z - body.extents.z + into.z);
    player->transform().setPosition(corner - Vec3(offset.x, 0.0f, offset.z));
    const Vec3 spot = zone->transform().position();
    const Vec3 feet = player->transform().position();
    ASSERT_GT(std::hypot(feet.x - spot.x, feet.z - spot.z), 1.3f)
        << "the climb must start away from the marker's spot";
    run(2);
    ASSERT_FALSE(player->isOnGround) << "the zone's corner put him onto the wall";
    EXPECT_TRUE(loadSettings(settingsPath()).hintShown("climb"));
    // The shop's marker is next, but not over the wall while he climbs and mines.
    for (int frame = 0; frame < 240; ++frame) {
        run(1);
        ASSERT_EQ(markerShown(), "none") << "frame " << frame << " on the wall";
    }
    player->EnableMovementOnGround();
    for (int frame = 0; frame < 120 && !player->isOnGround; ++frame) run(1);
    ASSERT_TRUE(player->isOnGround);
    run(2);
    EXPECT_EQ(markerShown(), "shop");
    Engine::get().loadScene(1);
    run(150);
    EXPECT_EQ(markerShown(), "shop") << "the climb's marker stays gone in a new scene";
}

// Files as the game wrote them before (and one from before the hints), each read at start-up.
struct OldSettings {
    const char* name;
    const char* text;
    const char* shown;
};

const OldSettings kOldSettings[] = {
    {"no_hints_yet", R"({"sound": false, "music": true, "vibration": true})", "climb"},
    {"drag_done", R"({"sound": true, "music": true, "vibration": true, "hints_shown": ["drag"]})",
     "climb"},
    {"climb_done", R"({"sound": true, "music": false, "vibration": true,
                     "hints_shown": ["drag", "climb"]})",
     "shop"},
    {"shop_done",
     R"({"sound": true, "music": true, "vibration": false, "hints_shown": ["climb", "shop"]})",
     "tent"},
    {"all_done", R"({"sound": true, "music": true, "vibration": true,
                   "hints_shown": ["drag", "climb", "shop", "tent"]})",
     "none"},
};

TEST_P(FirstTimeMarkersDone, NoMarkerShowsWhileHeLeavesTheLevel) {
    // The climb spot lies straight ahead of where he starts: its marker stands over his head,
    // where the level's end puts its banner and the last prices.
    Engine::get().loadScene(1);
    run(150);
    ASSERT_EQ(markerShown(), "climb");
    ASSERT_TRUE(UIManager::instance && Player::instance->isOnGround);
    UIManager::instance->LoadNextLevel();
    for (int frame = 0; frame < 30; ++frame) {
        run(1);
        ASSERT_EQ(markerShown(), "none") << "frame " << frame << " of the level's end";
    }
}

TEST_P(FirstTimeMarkersDone, ASettingsFileFromBeforeShowsTheSameMarker) {
    for (const OldSettings& old : kOldSettings) {
        SCOPED_TRACE(old.name);
        test::writeWhole(settingsPath(), old.text);
        loadGameSettings();
        Engine::get().loadScene(1);
        run(150);
        EXPECT_EQ(markerShown(), old.shown);
    }
}

// The way a marker points as the miner stands on the ground: to the side its place lies on when
// that is off the screen, down at it once it is on the screen, bobbing the way it points.
enum class Way { Left, Down, Right };

struct Stand {
    float x;  // the miner's, in front of the wall
    Way way;
};

struct MarkerWalk {
    const char* hint;
    std::vector<Stand> stands;  // in turn, in one scene
};

const MarkerWalk kWalks[] = {
    // The climb spot runs along the wall's whole foot: straight ahead of him wherever he stands.
    {"climb", {{2, Way::Down}, {-3, Way::Down}, {0, Way::Down}}},
    {"shop", {{2, Way::Left}}},
    {"tent", {{-4, Way::Right}}},
};

TEST_P(FirstTimeMarkersDone, AMarkerPointsTheWayToItsPlaceBobbingThatWay) {
    for (const MarkerWalk& walk : kWalks) {
        gameSettings() = GameSettings();
        for (const char* before : kHints) {
            if (std::string(before) == walk.hint) break;
            gameSettings().markHintShown(before);
        }
        Engine::get().loadScene(1);
        run(150);
        const GameObject* marker =
            Engine::get().activeScene()->find(std::string("Hint_") + walk.hint);
        ASSERT_TRUE(marker);
        const UiLabel* caption = marker->getComponentInChildren<UiLabel>();
        // The arrow by its name: the caption wears a backing image of its own.
        const Transform* arrowAt = marker->transform().find("Arrow");
        const UiImage* arrow = arrowAt ? arrowAt->gameObject().getComponent<UiImage>() : nullptr;
        ASSERT_TRUE(caption && arrow);
        for (const Stand& stand : walk.stands) {
            SCOPED_TRACE(fmt::format("{} with the miner at x {}", walk.hint, stand.x));
            Player::instance->transform().setPosition(Vec3(stand.x, 1, -6));
            run(120);  // the view follows him there
            ASSERT_EQ(markerShown(), walk.hint);
            const std::string& text = caption->text;
            EXPECT_EQ(text.front() == '<', stand.way == Way::Left) << text;
            EXPECT_EQ(text.back() == '>', stand.way == Way::Right) << text;
            const char* const sprites[] = {"hud_arrow_left", "hud_arrow_down", "hud_arrow_right"};
            EXPECT_EQ(arrow->sprite, sprites[int(stand.way)]);
            // Over a second it moves along its way only, held at a side in that half of the
            // marker.
            const bool across = stand.way != Way::Down;
            float nearest = 1e9f, farthest = -1e9f;
            std::optional<float> sideways;
            for (int frame = 0; frame < 60; ++frame) {
                run(1);
                const UiRect m = test::widgetOnScreen(*marker);
                const UiRect a = test::widgetOnScreen(arrow->gameObject());
                const Vec2 inMarker = a.center() - m.center();
                const float off = across ? inMarker.y : inMarker.x;
                if (!sideways) sideways = off;
                EXPECT_NEAR(off, *sideways, 0.01f) << "frame " << frame << " across its way";
                const float along = across ? inMarker.x : inMarker.y;
                nearest = std::min(nearest, along);
                farthest = std::max(farthest, along);
                if (across) {
                    const bool inItsHalf =
                        stand.way == Way::Left ? a.right() < m.center().x : a.x > m.center().x;
                    EXPECT_TRUE(inItsHalf) << "frame " << frame << ": not at its side's end";
                }
            }
            EXPECT_GT(farthest - nearest, 8.0f) << "the arrow stood still";
        }
    }
}

// Which marker shows does not hang on the screen's shape; where it stands is checked elsewhere.
INSTANTIATE_TEST_SUITE_P(Phone, FirstTimeMarkersDone, ::testing::Values(test::kPhoneScreens[0]),
                         test::phoneScreenName);

}  // namespace
}  // namespace rf::content
