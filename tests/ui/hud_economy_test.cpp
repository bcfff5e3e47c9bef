// The HUD over the level's real player stats and game manager: the labels they fill, and a
// purchase made by a click going through the game manager into the money.
#include "economy/game_manager.h"
#include "economy/player_stats.h"
#include "hud_fixture.h"
#include "persistence/save_manager.h"
#include "platform/core/data_folder.h"
#include "platform/core/execution_order.h"

namespace rf::test {
namespace {

class HudEconomyTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        folder_ = std::filesystem::temp_directory_path() /
                  ("rf_hud_economy_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        setDataFolder(folder_.string());
        ExecutionOrder::set<SaveManager>(-1000);
        ExecutionOrder::set<UIManager>(-950);
        ExecutionOrder::set<PlayerStats>(-850);
        ExecutionOrder::set<GameManager>(-840);
        beforeHud = [this](Scene& s) {
            s.createObject("SaveManager").addComponent<SaveManager>();
            s.createObject("PlayerStats").addComponent<PlayerStats>().Money = startMoney;
            s.createObject("GameManager").addComponent<GameManager>();
        };
    }
    void TearDown() override {
        HudFixture::TearDown();
        std::filesystem::remove_all(folder_);
    }
    // The HUD as the level scenes have it: over the scene's own managers.
    void useGameLinks() {
        hud().economy = &gameHudLinks();
        hud().level = &gameHudLinks();
    }

    std::int32_t startMoney = 0;
    std::filesystem::path folder_;
};

TEST_F(HudEconomyTest, ANewGameShowsItsMoneyLevelsAndPrices) {
    startMoney = 120;
    open();
    EXPECT_EQ(hud().MoneyCount_txt->text, "120");
    EXPECT_EQ(hud().Progress_player_lvl->text, "Level 1");
    EXPECT_EQ(hud().Decor_player_Level->text, "Level 2");
    EXPECT_EQ(hud().tool_upgrd_price_txt->text, "300");
    EXPECT_EQ(hud().tray_upgrd_price_txt->text, "500");
}

TEST_F(HudEconomyTest, ExactlyThePriceBuysTheToolThroughTheGameManager) {
    startMoney = 300;
    open();
    useGameLinks();
    hud().CheckUpgradePrices();
    ASSERT_TRUE(hud().UpgradeToolButton->activeSelf());
    hud().UpgradeToolButton->getComponent<UiButton>()->click();
    EXPECT_EQ(PlayerStats::instance->Money, 0);
    EXPECT_EQ(GameManager::instance->Tool_lvl, 1);
    EXPECT_EQ(hud().MoneyCount_txt->text, "0");
    EXPECT_EQ(hud().Tool_Upgrade_lvl->text, "1");
    EXPECT_EQ(hud().tool_upgrd_price_txt->text, "500");
    EXPECT_FALSE(hud().UpgradeToolButton->activeSelf());
    ASSERT_TRUE(hud().inactive_tool_upgrd);
    EXPECT_EQ(
        hud().inactive_tool_upgrd->transform().child(0).gameObject().getComponent<UiLabel>()->text,
        "500");
}

TEST_F(HudEconomyTest, OneShortOfThePriceBuysNothing) {
    startMoney = 299;
    open();
    useGameLinks();
    hud().UpgradeTool();
    EXPECT_EQ(PlayerStats::instance->Money, 299);
    EXPECT_EQ(GameManager::instance->Tool_lvl, 0);
    EXPECT_EQ(hud().Tool_Upgrade_lvl->text, "0");
    EXPECT_EQ(hud().tool_upgrd_price_txt->text, "300");
}

}  // namespace
}  // namespace rf::test
