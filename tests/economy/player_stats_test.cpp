/*
 * Checks the player_stats record on its way from the save file into the stats and the HUD and
 * back. Its fields are level, money and scene, in that order. The tests load a level, change the
 * stats and compare memory, HUD and file; resetEngine() followed by loadLevel() plays a restart,
 * because the file stays. The number given to loadLevel() is the starting money, used only where
 * the record has no readable amount.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <limits>

#include "economy/start_scene_loader.h"
#include "tests/economy/economy_fixture.h"

namespace rf::test {
namespace {

TEST_F(EconomyTest, NewGameWritesPlayerStatsAndGameManagerAsTheFirstTwoLines) {
    loadLevel(250);
    const auto lines = saveLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "player_stats;1;250;1");
    EXPECT_EQ(lines[1], "game_manager;0;(1.00, 1.00, 1.00)");
    EXPECT_EQ(lines[2], "tray;0;(0.00000, 0.00000, 0.00000);(0.00000, 0.00000, 0.00000)");
    EXPECT_EQ(hud().money, std::vector<std::int32_t>{250});
    EXPECT_EQ(hud().levels, std::vector<std::int32_t>{1});
}

TEST_F(EconomyTest, RestartingLeavesTheFileByteIdentical) {
    loadLevel(250);
    stats().ChangeMoneyCountSave(40);
    const std::string saved = saveText();
    resetEngine();
    loadLevel(250);
    // 250 + 40 from the file; the starting money passed again does not replace it.
    EXPECT_EQ(stats().Money, 290);
    EXPECT_EQ(saveText(), saved);
}

TEST_F(EconomyTest, ScenesLoopOneToFourWhileTheLevelKeepsCounting) {
    loadLevel();
    // The scene reached after each step. The fourth step gives level 5 in scene 1, which shows
    // that the two numbers part there.
    const int expectedScenes[] = {2, 3, 4, 1, 2, 3, 4, 1};
    for (int step = 0; step < 8; ++step) {
        stats().ChangeLevel();
        EXPECT_EQ(stats().playerLevel, step + 2);
        EXPECT_EQ(stats().playerScene, expectedScenes[step]);
        EXPECT_EQ(saveLines()[0],
                  fmt::format("player_stats;{};0;{}", step + 2, expectedScenes[step]));
    }
}

TEST_F(EconomyTest, MoneyChangesReachTheFileOnlyWhenSaved) {
    loadLevel(100);
    // Changes memory and HUD only: the file keeps 100, so the reset below loses the 55.
    stats().ChangeMoneyCount(55);
    EXPECT_EQ(stats().GetMoneyCount(), 155);
    EXPECT_EQ(hud().money.back(), 155);
    EXPECT_EQ(saveLines()[0], "player_stats;1;100;1");
    resetEngine();
    loadLevel(100);
    EXPECT_EQ(stats().Money, 100);  // the last saved money
    stats().ChangeMoneyCountSave(-30);
    EXPECT_EQ(stats().Money, 70);
    EXPECT_EQ(hud().money.back(), 70);
    EXPECT_EQ(saveLines()[0], "player_stats;1;70;1");
}

TEST_F(EconomyTest, MoneyStopsAtTheIntegerBoundsInsteadOfWrapping) {
    loadLevel(std::numeric_limits<std::int32_t>::max() - 5);
    // Five more than fits: a plain 32-bit sum would overflow here.
    stats().ChangeMoneyCount(10);
    EXPECT_EQ(stats().Money, std::numeric_limits<std::int32_t>::max());
}

TEST_F(EconomyTest, RecordIsFoundWhereverItsLineStands) {
    // The record stands third, behind a tray line and a gem line, so reading it by position would
    // fail.
    writeSave(
        "tray;0;(0, 0, 0);(0, 0, 0)\n12;gem_Red_Small;(0.00, 0.00, 0.00);1\n"
        "player_stats;7;900;3\ngame_manager;2;(1.20, 1.20, 1.20)\n");
    loadLevel(5);
    EXPECT_EQ(stats().playerLevel, 7);
    EXPECT_EQ(stats().Money, 900);
    EXPECT_EQ(stats().playerScene, 3);
    EXPECT_EQ(hud().levels, std::vector<std::int32_t>{7});
}

TEST_F(EconomyTest, DamagedPlayerStatsStartWithTheNearestSoundValues) {
    struct Case {
        const char* line;
        int level, money, scene;
    };
    // Each field is repaired by itself. Money below zero becomes 0 and money too big for 32 bits
    // becomes the maximum; a level of 0 or one that is no number becomes 1, as does a scene
    // outside 1 to 4.
    const Case cases[] = {
        {"player_stats;3;-50;2", 3, 0, 2},
        {"player_stats;3;99999999999;2", 3, std::numeric_limits<std::int32_t>::max(), 2},
        {"player_stats;0;10;9", 1, 10, 1},
        {"player_stats;x;10;-2", 1, 10, 1},
        {"player_stats;4;lots;3", 4, 77, 3},  // no number: the scene's starting money
        {"player_stats;", 1, 77, 1},
    };
    for (const Case& c : cases) {
        resetEngine();
        const std::string text = std::string(c.line) + "\ngame_manager;0;(1.00, 1.00, 1.00)\n";
        writeSave(text);
        loadLevel(77);
        EXPECT_EQ(stats().playerLevel, c.level) << c.line;
        EXPECT_EQ(stats().Money, c.money) << c.line;
        EXPECT_EQ(stats().playerScene, c.scene) << c.line;
        EXPECT_EQ(saveLines()[0], c.line) << "a repair alone rewrites nothing";
    }
}

// The loading scene opens the scene the record names and the player stats keep it: a bad value
// must be repaired the same way in both, or the save goes on naming a scene that is not the one
// running.
TEST_F(EconomyTest, TheLoaderAndThePlayerStatsRepairABadSceneAlike) {
    // 0 and 5 lie just outside the range, and 2.5 must not be cut down to 2. Only the last two
    // name a level scene.
    const char* scenes[] = {"9", "5", "0", "-2", "x", "", "2.5", "3", "4"};
    for (const char* scene : scenes) {
        resetEngine();
        writeSave(std::string("player_stats;6;10;") + scene +
                  "\ngame_manager;0;(1.00, 1.00, 1.00)\n");
        loadLevel();
        // Read after the level has loaded: the file still holds the bad value, so the loader has
        // to repair it for itself.
        const int opened = StartSceneLoader::SavedSceneIndex();
        EXPECT_EQ(stats().playerScene, opened) << scene;
        const bool named = std::string(scene) == "3" || std::string(scene) == "4";
        // std::stoi throws on text such as "x", so it runs only for the two good values.
        EXPECT_EQ(opened, named ? std::stoi(scene) : 1) << scene;
        stats().ChangeLevel();
        // 3 leads to 4, 4 wraps to 1, and a repaired 1 leads to 2.
        EXPECT_EQ(stats().playerScene, opened % 4 + 1)
            << "the next level follows the scene that ran";
    }
}

}  // namespace
}  // namespace rf::test
