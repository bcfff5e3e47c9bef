// What the HUD says beyond its plain labels: the hide-rocks caption names the next tap, a tap
// on an upgrade the money does not reach shakes the card's button, and each card says what its
// next level gives.
#include <fmt/format.h>

#include "hud_fixture.h"
#include "wall/enviorment_manager.h"

namespace rf::test {
namespace {

using HudClarityTest = HudFixture;

TEST_F(HudClarityTest, TheHideRocksCaptionSaysHowToBringTheRocksBack) {
    GameObject* rocks = nullptr;
    beforeHud = [&rocks](Scene& s) {
        rocks = &s.createObject("Rocks");
        s.createObject("Wall").addComponent<EnviormentManager>().Holder = rocks;
    };
    open();
    UiLabel& caption =
        createLabel(*hud().HideRocks_button, "Caption", UiLayout::fill(), "HIDE", 28);
    hud().HideRocks_caption = &caption;
    for (const char* expected : {"SHOW", "HIDE", "SHOW"}) {
        hud().HideRocks();
        EXPECT_EQ(caption.text, expected);
        EXPECT_EQ(rocks->activeSelf(), std::string(expected) == "HIDE");
    }
}

TEST_F(HudClarityTest, ATapOnAnUnaffordableUpgradeShakesItAndBuysNothing) {
    open();
    economy.money = 100;
    hud().CheckUpgradePrices();
    ASSERT_TRUE(hud().inactive_tool_upgrd);
    RectTransform& copy = rect(hud().inactive_tool_upgrd);
    const float rest = copy.anchoredPosition.x;
    hud().inactive_tool_upgrd->getComponent<UiButton>()->click();
    float widest = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        frames(1);
        widest = std::max(widest, std::abs(copy.anchoredPosition.x - rest));
    }
    EXPECT_GT(widest, 10.0f) << "the refusal must be seen";
    EXPECT_FLOAT_EQ(copy.anchoredPosition.x, rest) << "and end where it started";
    EXPECT_EQ(economy.toolPurchases, 0);
    EXPECT_EQ(economy.money, 100);
    // Quick taps do not walk the button away.
    for (int tap = 0; tap < 5; ++tap) {
        hud().inactive_tool_upgrd->getComponent<UiButton>()->click();
        frames(2);
    }
    runFor(0.5);
    EXPECT_FLOAT_EQ(copy.anchoredPosition.x, rest);
}

TEST_F(HudClarityTest, AtTheTopLevelATapDoesNotShake) {
    open();
    economy.toolLevel = 25;
    economy.money = 0;
    hud().CheckUpgradePrices();
    ASSERT_TRUE(hud().inactive_tool_upgrd);
    RectTransform& copy = rect(hud().inactive_tool_upgrd);
    const float rest = copy.anchoredPosition.x;
    hud().inactive_tool_upgrd->getComponent<UiButton>()->click();
    for (int frame = 0; frame < 20; ++frame) {
        frames(1);
        EXPECT_FLOAT_EQ(copy.anchoredPosition.x, rest);
    }
}

// What he has now stands beside what the next level gives, so the card shows the step he buys.
TEST_F(HudClarityTest, TheCardsSayWhatHeHasBesideWhatTheNextLevelGives) {
    open();
    UiLabel& tool = createLabel(*hud().UpgradePanel, "ToolGain", UiLayout::fill(), "", 30);
    UiLabel& tray = createLabel(*hud().UpgradePanel, "TrayGain", UiLayout::fill(), "", 30);
    hud().tool_gain_txt = &tool;
    hud().tray_gain_txt = &tray;
    const std::map<int, int> power = makeToolPowerTable();
    struct Case {
        std::int32_t money, toolLevel, trayLevel;
        std::string toolText, trayText;
    };
    const Case cases[] = {
        {0, 0, 0, fmt::format("POWER {} \u2192 {}", power.at(0), power.at(1)), "GEMS 15 \u2192 20"},
        {0, 3, 4, fmt::format("POWER {} \u2192 {}", power.at(3), power.at(4)), "GEMS 40 \u2192 43"},
        {0, 25, 25, fmt::format("POWER {} MAX", power.at(25)), "GEMS 89 MAX"},
    };
    for (const Case& c : cases) {
        economy.money = c.money;
        economy.toolLevel = c.toolLevel;
        economy.trayLevel = c.trayLevel;
        hud().CheckUpgradePrices();
        EXPECT_EQ(tool.text, c.toolText);
        EXPECT_EQ(tray.text, c.trayText);
    }
    // A purchase moves the line on at once.
    economy.toolLevel = 0;
    economy.trayLevel = 0;
    economy.money = 500;
    hud().CheckUpgradePrices();
    hud().UpgradeTray();
    EXPECT_EQ(tray.text, "GEMS 20 \u2192 25");
}

}  // namespace
}  // namespace rf::test
