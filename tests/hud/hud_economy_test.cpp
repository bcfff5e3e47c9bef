// The HUD over the level's real player stats and game manager: the labels they fill, and a
// purchase made by a click going through the game manager into the money.
#include <optional>

#include "economy/game_manager.h"
#include "economy/player_stats.h"
#include "economy/scene_var_holder.h"
#include "hud_fixture.h"
#include "persistence/save_manager.h"
#include "platform/core/execution_order.h"
#include "tests/support/temp_data_folder.h"

namespace rf::test {
namespace {

class HudEconomyTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        data_.emplace("rf_hud_economy");
        ExecutionOrder::set<SaveManager>(-1000);
        ExecutionOrder::set<UIManager>(-950);
        ExecutionOrder::set<PlayerStats>(-850);
        ExecutionOrder::set<GameManager>(-840);
        beforeHud = [this](Scene& s) {
            s.createObject("SaveManager").addComponent<SaveManager>();
            s.createObject("holder").addComponent<scene_var_holder>();
            s.createObject("PlayerStats").addComponent<PlayerStats>().Money = startMoney;
            s.createObject("GameManager").addComponent<GameManager>();
        };
    }
    void TearDown() override {
        HudFixture::TearDown();
        data_.reset();
    }
    // The HUD as the level scenes have it: over the scene's own managers.
    void useGameLinks() {
        hud().economy = &gameHudLinks();
        hud().level = &gameHudLinks();
    }

    std::string saveFile() const { return data_->saveText(); }
    // Game time from now until the loading screen of scene 1 shows.
    double timeToLoadingScreen() {
        const double start = Time::time();
        for (int i = 0; i < 300 && !(scene().buildIndex() == 1 && hud().LoadingPanel->activeSelf());
             ++i)
            frames(1);
        return Time::time() - start;
    }

    std::int32_t startMoney = 0;
    // Made in SetUp and dropped in TearDown, so that a test running both again starts over on a
    // new folder.
    std::optional<TempDataFolder> data_;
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
    runFor(0.7);  // the counter rolls down to what is left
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

TEST_F(HudEconomyTest, TheNextLevelButtonChangesTheLevelThroughTheGameManager) {
    for (const bool black : {false, true}) {
        SCOPED_TRACE(black ? "black panel active" : "black panel inactive");
        TearDown();
        SetUp();
        blackPanelActive = black;
        open();
        useGameLinks();
        // Records of the level that a change of level drops.
        SaveManager::Instance->AddToSavedData(SaveData("gem_shop", {SaveValue(40)}));
        hud().NextLevelButton->getComponent<UiButton>()->click();
        EXPECT_EQ(PlayerStats::instance->playerLevel, 2);
        EXPECT_EQ(PlayerStats::instance->playerScene, 2);
        EXPECT_EQ(levelLinks.levelChanges, 0);  // the game's links, not the stand-in
        // The reset comes with the press, in the same write as the new level: a quit during
        // the jump or the load can no longer bring the old level's records back.
        const std::string afterPress = saveFile();
        EXPECT_EQ(afterPress.find("gem_shop"), std::string::npos);
        EXPECT_EQ(afterPress.rfind("player_stats;2;", 0), 0u);
        runFor(0.5 - kFrame);
        EXPECT_FALSE(scene_var_holder::instance->new_scene_loaded);
        const double t = 0.5 - kFrame + timeToLoadingScreen();
        EXPECT_GE(t, (black ? 1.2 : 0.5) - 1e-6);
        EXPECT_LT(t, (black ? 1.2 : 0.5) + 2 * kFrame);
        EXPECT_EQ(saveFile(), afterPress);
        EXPECT_TRUE(scene_var_holder::instance->new_scene_loaded);
        runFor(2.5);
        EXPECT_EQ(scene().buildIndex(), 2);
    }
}

}  // namespace
}  // namespace rf::test
