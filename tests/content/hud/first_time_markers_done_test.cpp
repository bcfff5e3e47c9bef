// The first-time markers of the shipped first level go when the player has done what they point
// to, wherever he did it: a climb started at the far corner of the wall's jump zone, well away
// from the spot the climb marker stands over, dismisses it, and no marker stands over the view
// while he is up on the wall. A settings file written before still gives the same markers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/data_folder.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/physics/shape_colliders.h"
#include "player/player.h"
#include "player/zones.h"
#include "tests/support/shipped_level_on_screen.h"
#include "tests/support/temp_folder.h"
#include "ui/game_settings.h"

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

// Which marker shows does not hang on the screen's shape; where it stands is checked elsewhere.
INSTANTIATE_TEST_SUITE_P(Phone, FirstTimeMarkersDone, ::testing::Values(test::kPhoneScreens[0]),
                         test::phoneScreenName);

}  // namespace
}  // namespace rf::content
