// What the economy and the player see of the HUD: the labels they write through their
// interfaces, the level labels and the progress bar.
#include <algorithm>
#include <string>
#include <vector>

#include "hud_fixture.h"

namespace rf::test {
namespace {

using HudLabelsTest = HudFixture;

TEST_F(HudLabelsTest, TheEconomyFindsTheHudAndWritesPlainIntegers) {
    open();
    IEconomyHud* economyHud = findEconomyHud(scene());
    ASSERT_NE(economyHud, nullptr);
    struct Case {
        std::int32_t money;
        const char* text;
    };
    const Case cases[] = {{0, "0"}, {1234567, "1234567"}, {-5, "-5"}, {2147483647, "2147483647"}};
    for (const auto& c : cases) {
        economyHud->SetMoneyText(c.money);
        runFor(0.7);  // the counter rolls there
        EXPECT_EQ(hud().MoneyCount_txt->text, c.text);
    }
    economyHud->SetToolPriceText(12500);
    economyHud->SetTrayPriceText(1000);
    EXPECT_EQ(hud().tool_upgrd_price_txt->text, "12500");
    EXPECT_EQ(hud().tray_upgrd_price_txt->text, "1000");
}

// A new amount is seen adding up: the counter rolls from the amount on show to the new one
// through plain integers, never past it, and ends on it; a new amount on the way rolls on from
// where the counter stands. The first amount shows at once.
TEST_F(HudLabelsTest, TheMoneyCounterRollsToANewAmount) {
    open();
    IEconomyHud* economyHud = findEconomyHud(scene());
    ASSERT_NE(economyHud, nullptr);
    economyHud->SetMoneyText(100);
    runFor(0.7);
    ASSERT_EQ(hud().MoneyCount_txt->text, "100");
    struct Case {
        std::int32_t to;
        bool up;
    };
    for (const Case c : {Case{450, true}, Case{150, false}, Case{100150, true}}) {
        SCOPED_TRACE(c.to);
        const long long from = std::stoll(hud().MoneyCount_txt->text);
        economyHud->SetMoneyText(c.to);
        std::vector<long long> shown;
        for (int frame = 0; frame < 45; ++frame) {
            frames(1);
            shown.push_back(std::stoll(hud().MoneyCount_txt->text));
        }
        EXPECT_EQ(shown.back(), c.to);
        EXPECT_GT(std::count_if(shown.begin(), shown.end(),
                                [&](long long v) { return v != from && v != c.to; }),
                  5)
            << "it jumped";
        for (std::size_t i = 1; i < shown.size(); ++i) {
            EXPECT_TRUE(c.up ? shown[i] >= shown[i - 1] : shown[i] <= shown[i - 1]) << "back";
            EXPECT_TRUE(c.up ? shown[i] <= c.to : shown[i] >= c.to) << "past it";
        }
    }
    // Half-way from 150 to 1000, told 2000: on from where it stands, never back to 150's side.
    economyHud->SetMoneyText(150);
    runFor(0.7);
    economyHud->SetMoneyText(1000);
    frames(10);
    const long long midway = std::stoll(hud().MoneyCount_txt->text);
    ASSERT_GT(midway, 150);
    economyHud->SetMoneyText(2000);
    frames(1);
    EXPECT_GE(std::stoll(hud().MoneyCount_txt->text), midway);
    runFor(0.7);
    EXPECT_EQ(hud().MoneyCount_txt->text, "2000");
}

TEST_F(HudLabelsTest, LevelLabelsShowThisLevelAndTheNext) {
    open();
    struct Case {
        std::int32_t level;
        const char* now;
        const char* next;
    };
    const Case cases[] = {{1, "Level 1", "Level 2"},
                          {0, "Level 0", "Level 1"},
                          {41, "Level 41", "Level 42"},
                          {1000, "Level 1000", "Level 1001"}};
    for (const auto& c : cases) {
        findEconomyHud(scene())->SetLevelTexts(c.level);
        EXPECT_EQ(hud().Progress_player_lvl->text, c.now);
        EXPECT_EQ(hud().Decor_player_Level->text, c.next);
    }
}

TEST_F(HudLabelsTest, UpgradeLevelsAreShownBeforeTheFirstFrame) {
    economy.toolLevel = 7;
    economy.trayLevel = 12;
    open();
    EXPECT_EQ(hud().Tool_Upgrade_lvl->text, "7");
    EXPECT_EQ(hud().Tray_Upgrade_lvl->text, "12");
}

TEST_F(HudLabelsTest, ProgressSlidesToItsValueInAFifthOfASecond) {
    open();
    IPlayerHud* playerHud = scene().findComponent<IPlayerHud>(true);
    ASSERT_NE(playerHud, nullptr);
    playerHud->UpdateProgress(0.5f);
    runFor(0.1);
    const float midway = hud().progress_slider->value();
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 0.5f);
    runFor(0.12);
    EXPECT_FLOAT_EQ(hud().progress_slider->value(), 0.5f);
    // A later value takes up from where the bar stands.
    playerHud->UpdateProgress(0.25f);
    runFor(0.25);
    EXPECT_FLOAT_EQ(hud().progress_slider->value(), 0.25f);
}

}  // namespace
}  // namespace rf::test
