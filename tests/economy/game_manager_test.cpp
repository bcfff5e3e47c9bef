/*
 * Buys tool and tray upgrades in a running level and checks that money, level, model, HUD and save
 * record stay in step. Most tests write a save that starts just before the interesting level,
 * load, buy, and let frames pass so that the tweens can finish before scale or parent is compared.
 * The save lines are compared as exact text, so a change in the record format shows up here as
 * well. The first test needs no level and pins down the tables that the others take their numbers
 * from.
 */
#include <gmock/gmock.h>

#include "economy/upgrade_tables.h"
#include "platform/core/file_written.h"
#include "tests/economy/economy_fixture.h"

namespace rf::test {
namespace {

using ::testing::ElementsAre;

TEST(UpgradeTables, PowersPricesAndLabels) {
    const auto power = makeToolPowerTable();
    const auto tool = makeToolPriceTable();
    const auto tray = makeTrayPriceTable();
    // Power has one entry more than the prices: levels run from 0 to 26, and a price at index n
    // pays for the step from n to n + 1, so the last one is at 25.
    ASSERT_EQ(power.size(), 27u);
    ASSERT_EQ(tool.size(), 26u);
    ASSERT_EQ(tray.size(), 26u);
    struct Row {
        int level, power, tool, tray;
    };
    // Level 0, for example, has strength 1, and leaving it costs 300 for the tool or 500 for the
    // tray.
    for (const Row& r :
         {Row{0, 1, 300, 500}, Row{1, 2, 500, 800}, Row{2, 3, 1000, 1000}, Row{5, 15, 2500, 2500},
          Row{13, 110, 6500, 6500}, Row{25, 600, 12500, 12500}}) {
        EXPECT_EQ(power.at(r.level), r.power) << r.level;
        EXPECT_EQ(tool.at(r.level), r.tool) << r.level;
        EXPECT_EQ(tray.at(r.level), r.tray) << r.level;
    }
    EXPECT_EQ(power.at(26), 800);
    EXPECT_EQ(priceAt(tool, 26), 12500);  // past the last price the label keeps the last one
    // From level 1 up, the tool prices checked here are 500 times the level, so level 7 gives
    // 3500.
    EXPECT_EQ(priceAt(tool, 7), 3500);
}

TEST_F(EconomyTest, NewGameHoldsTheFirstModelAtRestWithTheFirstPrices) {
    loadLevel();
    EXPECT_EQ(game().Tool_lvl, 0);
    EXPECT_EQ(game().ToolStrength, 1);
    EXPECT_EQ(toolName(), "pickaxe");
    // At rest from the first frame, not on its way from the hand.
    EXPECT_EQ(toolParent(), &game().toolHolder_2->transform());
    EXPECT_NEAR(glm::length(game().currentTool->transform().localPosition()), 0.0f, 1e-5f);
    // The w part is the cosine of half the angle, so a size of 1 means no turn. The absolute value
    // is taken because a quaternion and its negative are the same rotation.
    EXPECT_LT(1.0f - std::abs(game().currentTool->transform().localRotation().w), 1e-6f);
    // A move still running would carry the tool away from the holder during these frames.
    frames(10);
    EXPECT_NEAR(glm::length(game().currentTool->transform().localPosition()), 0.0f, 1e-5f);
    EXPECT_EQ(hud().toolPrices.back(), 300);
    EXPECT_EQ(hud().trayPrices.back(), 500);
    EXPECT_EQ(game().currentLvlIndex, 2);
}

// A move at once, over one still under way into the hand: the old move must not pull the tool
// back off its new place or turn it to the hand's pose.
TEST_F(EconomyTest, AMoveAtOnceStopsTheMoveUnderWay) {
    loadLevel();
    game().SetToolUsable(true);
    // Two frames leave the move into the hand unfinished, which is the state this test needs.
    frames(2);
    Transform& rest = game().toolHolder_2->transform();
    const Vec3 turned(0.0f, 0.0f, 30.0f);
    game().MoveToolTo(rest, turned, 0.0f);
    const Transform& tool = game().currentTool->transform();
    // The pass with 0 checks the pose straight after the call, before any frame; the pass with 10
    // gives a leftover move time to disturb it.
    for (int frame : {0, 10}) {
        frames(frame);
        EXPECT_EQ(toolParent(), &rest) << frame;
        EXPECT_NEAR(glm::length(tool.localPosition()), 0.0f, 1e-5f) << frame;
        EXPECT_NEAR(glm::length(tool.localEulerAngles() - turned), 0.0f, 1e-3f) << frame;
    }
}

TEST_F(EconomyTest, MoneyExactlyEqualToThePriceBuysAndLeavesNothing) {
    loadLevel(300);
    game().UpgradeTool();
    EXPECT_EQ(game().Tool_lvl, 1);
    EXPECT_EQ(game().ToolStrength, 2);
    EXPECT_EQ(stats().Money, 0);
    EXPECT_EQ(saveLines()[0], "player_stats;1;0;1");
    // Comparing the whole list shows that loading hands no strength to the character and that the
    // purchase does so once.
    EXPECT_EQ(hud().strengths, std::vector<std::int32_t>{2});
    EXPECT_EQ(hud().toolPrices.back(), 500);
    game().UpgradeTool();  // 0 of 500: nothing bought, the record written again unchanged
    EXPECT_EQ(game().Tool_lvl, 1);
    // Half a second lets the growth end, so that the record holds the final scale of 1.10.
    frames(30);
    EXPECT_EQ(saveLines()[1], "game_manager;1;(1.10, 1.10, 1.10)");
}

TEST_F(EconomyTest, ModelsChangeAtSixAndThirteenAndOtherwiseGrowOrPunch) {
    // Starting at level 4, the ten purchases lead through levels 5 to 14 and cross both model
    // changes, with more than enough money.
    writeSave("player_stats;1;1000000;1\ngame_manager;4;(1.00, 1.00, 1.00)\n");
    loadLevel();
    std::vector<std::string> models;
    for (int step = 0; step < 10; ++step) {
        game().UpgradeTool();
        frames(30);
        // Entry n is the model at level 5 + n, so the change at 6 shows in entry 1 and the change
        // at 13 in entry 8.
        models.push_back(toolName());
    }
    EXPECT_EQ(game().Tool_lvl, 14);
    EXPECT_THAT(models,
                ElementsAre("pickaxe", "big_pickaxe", "big_pickaxe", "big_pickaxe", "big_pickaxe",
                            "big_pickaxe", "big_pickaxe", "big_pickaxe", "drill", "drill"));
    // The drill came at 13 with its template's scale and grew once, at 14.
    EXPECT_NEAR(game().currentTool->transform().localScale().x, 1.1f, 1e-4f);
    EXPECT_EQ(saveLines()[1], "game_manager;14;(1.10, 1.10, 1.10)");
}

TEST_F(EconomyTest, ALargeToolPunchesInsteadOfGrowing) {
    // Level 2 to 3 keeps the same model, so a different scale afterwards could come only from
    // growth.
    writeSave("player_stats;1;100000;1\ngame_manager;2;(1.60, 1.60, 1.60)\n");
    loadLevel();
    game().UpgradeTool();
    frames(5);
    EXPECT_NE(game().currentTool->transform().localScale().x, 1.6f);  // swinging
    frames(30);
    // The punch has to end on the scale it started from, or repeated upgrades would slowly change
    // the tool's size.
    EXPECT_NEAR(game().currentTool->transform().localScale().x, 1.6f, 1e-5f);
    EXPECT_EQ(saveLines()[1], "game_manager;3;(1.60, 1.60, 1.60)");
}

TEST_F(EconomyTest, LastToolUpgradeReachesTwentySix) {
    writeSave("player_stats;1;100000;1\ngame_manager;25;(1.00, 1.00, 1.00)\n");
    loadLevel();
    // This already holds at 25, where the last price applies, and one more purchase is still
    // accepted from there.
    EXPECT_TRUE(game().isToolMaxLevel());
    EXPECT_EQ(game().GetToolUpgradePrice(), 12500);
    game().UpgradeTool();
    EXPECT_EQ(game().Tool_lvl, 26);
    EXPECT_EQ(game().ToolStrength, 800);
    EXPECT_EQ(stats().Money, 100000 - 12500);
    // At 26 the call must change neither level nor money, although the label still shows a price
    // the player could pay.
    game().UpgradeTool();
    EXPECT_EQ(game().Tool_lvl, 26);
    EXPECT_EQ(stats().Money, 100000 - 12500);
    EXPECT_EQ(hud().toolPrices.back(), 12500);
}

TEST_F(EconomyTest, TwoUpgradesInQuickSuccessionFlashTheToolOnce) {
    writeSave("player_stats;1;100000;1\ngame_manager;1;(1.00, 1.00, 1.00)\n");
    loadLevel();
    // A copy, not a reference, because the flash changes the colour that this is later compared
    // with.
    const Color original = game().currentTool->getComponent<MeshRenderer>()->materials()[0]->color;
    game().UpgradeTool();
    EXPECT_TRUE(game().is_tool_color_tween_running);
    frames(12);  // 0.2 s into the 0.3 s flash
    // A flash started here would run until 0.5 s, well past the check at 0.35 s.
    game().UpgradeTool();
    frames(9);  // 0.35 s: the first flash has ended; a second one would still be running
    EXPECT_FALSE(game().is_tool_color_tween_running);
    EXPECT_EQ(game().currentTool->getComponent<MeshRenderer>()->materials()[0]->color, original);
}

TEST_F(EconomyTest, RestoringAHighLevelSpawnsTheDrillWithItsSavedScale) {
    writeSave("player_stats;1;0;1\ngame_manager;13;(1.30, 1.30, 1.30)\n");
    loadLevel();
    EXPECT_EQ(toolName(), "drill");
    EXPECT_EQ(game().ToolStrength, 110);
    EXPECT_NEAR(game().currentTool->transform().localScale().y, 1.3f, 1e-6f);
}

TEST_F(EconomyTest, DamagedToolRecordsStartWithTheNearestSoundValues) {
    struct Case {
        const char* line;
        int level;
        float scale;
        const char* model;
    };
    // Level and scale are repaired apart from each other: 40 drops to 26 while the scale 1.2 is
    // kept, and an unreadable scale becomes 1 while level 7 is kept. One zero part, or one as
    // large as 1e30, is enough to discard the whole scale.
    const Case cases[] = {
        {"game_manager;40;(1.20, 1.20, 1.20)", 26, 1.2f, "drill"},
        {"game_manager;-4;(1.20, 1.20, 1.20)", 0, 1.2f, "pickaxe"},
        {"game_manager;sharp;(1.20, 1.20, 1.20)", 0, 1.2f, "pickaxe"},
        {"game_manager;7;big", 7, 1.0f, "big_pickaxe"},
        {"game_manager;7;(0.00, 1.00, 1.00)", 7, 1.0f, "big_pickaxe"},
        {"game_manager;7;(1e30, 1, 1)", 7, 1.0f, "big_pickaxe"},
    };
    for (const Case& c : cases) {
        // The old scene has to go before the save is replaced, so that the next load starts from
        // this case's record alone.
        resetEngine();
        writeSave(std::string("player_stats;1;0;1\n") + c.line + "\n");
        loadLevel();
        EXPECT_EQ(game().Tool_lvl, c.level) << c.line;
        EXPECT_EQ(game().ToolStrength, makeToolPowerTable().at(c.level)) << c.line;
        EXPECT_EQ(toolName(), c.model) << c.line;
        EXPECT_NEAR(game().currentTool->transform().localScale().x, c.scale, 1e-6f) << c.line;
        EXPECT_EQ(saveLines()[1], c.line) << "a repair alone rewrites nothing";
    }
}

TEST_F(EconomyTest, TrayUpgradesArePaidAndStopAtTheLastLevel) {
    // One short of the first tray price of 500, so the first attempt must fail and leave the label
    // as it is.
    loadLevel(499);
    game().UpgradeTray();
    EXPECT_EQ(game().GetTrayUpgradeLevel(), 0);
    EXPECT_EQ(hud().trayPrices.back(), 500);
    // Brings the money to exactly 500, which is enough and leaves 0.
    stats().ChangeMoneyCount(1);
    game().UpgradeTray();
    EXPECT_EQ(game().GetTrayUpgradeLevel(), 1);
    EXPECT_EQ(stats().Money, 0);
    EXPECT_EQ(hud().trayPrices.back(), 800);
    EXPECT_EQ(game().tray->Capacity, 20.0f);

    resetEngine();
    writeSave(
        "player_stats;1;100000;1\ngame_manager;0;(1.00, 1.00, 1.00)\n"
        "tray;26;(0, 0, 0);(0, 0, 0)\n");
    loadLevel();
    EXPECT_TRUE(game().isTrayMaxLevel());
    game().UpgradeTray();  // no price for a step past the table: nothing is taken
    EXPECT_EQ(stats().Money, 100000);
    EXPECT_EQ(game().GetTrayUpgradeLevel(), 26);
}

TEST_F(EconomyTest, APurchaseReachesTheFileInOneWriteWithItsPrice) {
    struct Case {
        const char* name;
        // A member pointer lets both purchases share the loop below. From 1000 the tool leaves 700
        // and the tray 500.
        void (GameManager::*buy)();
        const char* money;
        const char* upgrade;
    };
    const Case cases[] = {
        {"tool", &GameManager::UpgradeTool, "player_stats;1;700;1", "game_manager;1;"},
        {"tray", &GameManager::UpgradeTray, "player_stats;1;500;1", "tray;1;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetEngine();
        writeSave("player_stats;1;1000;1\n");
        loadLevel();
        std::vector<std::string> writes;
        // Installed after loading, so that writes made while the level starts are not counted. The
        // text is read inside the call to catch the file as it was at that write.
        setFileWrittenListener([&] { writes.push_back(saveText()); });
        (game().*c.buy)();
        // The listener refers to the local list, so it is removed before that list goes out of
        // scope.
        setFileWrittenListener({});
        // Stops the test on a wrong count, because the next lines read the first entry. Two writes
        // would mean that the file had for a moment held the price without the upgrade, or the
        // reverse.
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_THAT(writes[0], ::testing::HasSubstr(std::string(c.money) + "\n"));
        // The leading line break ties the match to the start of a record.
        EXPECT_THAT(writes[0], ::testing::HasSubstr(std::string("\n") + c.upgrade));
    }
}

TEST_F(EconomyTest, TentPoseSwitchesTheIkAndMovesTheTool) {
    loadLevel();
    game().SetToolUsable(true);
    frames(10);
    EXPECT_EQ(toolParent(), &game().toolHolder->transform());
    game().SetIKActive(true);
    // Long enough for the point to finish its rise to 1.5 and for the tool to settle without
    // rotation in the same hand holder.
    frames(40);
    EXPECT_TRUE(game().hand_ik->enabled());
    EXPECT_TRUE(game().hand_ik_point->activeSelf());
    EXPECT_NEAR(game().hand_ik_point->transform().localPosition().y, 1.5f, 1e-4f);
    EXPECT_EQ(toolParent(), &game().toolHolder->transform());
    EXPECT_NEAR(glm::length(game().currentTool->transform().localEulerAngles()), 0.0f, 1e-3f);
    game().SetIKActive(false);
    // Switching off is quicker: within five frames the point is back at 0 and the tool hangs under
    // the rest holder.
    frames(5);
    EXPECT_FALSE(game().hand_ik->enabled());
    EXPECT_FALSE(game().hand_ik_point->activeSelf());
    EXPECT_NEAR(game().hand_ik_point->transform().localPosition().y, 0.0f, 1e-4f);
    EXPECT_EQ(toolParent(), &game().toolHolder_2->transform());
}

}  // namespace
}  // namespace rf::test
