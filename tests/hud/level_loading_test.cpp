// The HUD's side of a level change: one press of the next-level button, the black fade, the
// reset of the save file, the loading screen and its slider.
#include <optional>

#include "economy/scene_var_holder.h"
#include "hud_fixture.h"
#include "persistence/save_manager.h"
#include "platform/core/execution_order.h"
#include "platform/tween/tweens.h"
#include "tests/support/temp_data_folder.h"

namespace rf::test {
namespace {

class LevelLoadingTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        data_.emplace("rf_hud_loading");
        data_->writeSave(
            "player_stats;900;3;3\ngame_manager;4;(1.00, 1.00, 1.00)\n"
            "enviorment_manager;1\ntray;2;(0.10000, 0.00000, 0.00000);(0.00000, 0.00000, "
            "0.00000)\n17;rock_1_1;(0.00, 0.00, 0.00);level_1\ngem_shop;120\n");
        ExecutionOrder::set<SaveManager>(-1000);
        beforeHud = [](Scene& s) {
            s.createObject("SaveManager").addComponent<SaveManager>();
            s.createObject("holder").addComponent<scene_var_holder>();
        };
    }
    void TearDown() override {
        HudFixture::TearDown();
        data_.reset();
    }
    std::string saveFile() const { return data_->saveText(); }
    bool loadingScreenShown() {
        return scene().buildIndex() == 1 && hud().LoadingPanel->activeSelf();
    }
    // Game time from now until the loading screen shows.
    double timeToLoadingScreen() {
        const double start = Time::time();
        for (int i = 0; i < 300 && !loadingScreenShown(); ++i) frames(1);
        return Time::time() - start;
    }

    // Made in SetUp and dropped in TearDown, so that a test running both again starts over on a
    // new folder.
    std::optional<TempDataFolder> data_;
};

TEST_F(LevelLoadingTest, OnePressStartsOneLevelChange) {
    open();
    hud().SetNextLevelButtonActiveStatus(true);
    runFor(0.4);
    RectTransform& button = rect(hud().NextLevelButton);
    const float restY = button.anchoredPosition.y;
    hud().NextLevelButton->getComponent<UiButton>()->click();
    EXPECT_EQ(levelLinks.levelChanges, 1);
    EXPECT_EQ(levelLinks.sales, 1);
    EXPECT_TRUE(hud().levelChangeStarted());
    frames(2);
    EXPECT_LT(button.anchoredPosition.y, restY);
    hud().LoadNextLevel();
    EXPECT_EQ(levelLinks.levelChanges, 1);
    EXPECT_EQ(levelLinks.sales, 1);
    runFor(0.2);
    EXPECT_FLOAT_EQ(button.anchoredPosition.y, restY);
}

TEST_F(LevelLoadingTest, LoadingScreenShowsAtOnceWithoutTheBlackPanel) {
    open();
    hud().LoadLevel(2);
    EXPECT_TRUE(hud().LoadingPanel->activeSelf());
    EXPECT_DOUBLE_EQ(timeToLoadingScreen(), 0.0);
}

TEST_F(LevelLoadingTest, LoadingScreenWaitsForTheBlackFade) {
    blackPanelActive = true;
    open();
    hud().LoadLevel(2);
    EXPECT_FALSE(hud().LoadingPanel->activeSelf());
    const double t = timeToLoadingScreen();
    EXPECT_GE(t, 0.7 - 1e-6);
    EXPECT_LT(t, 0.7 + 2 * kFrame);
    EXPECT_FLOAT_EQ(hud().BlackPanel->getComponent<UiImage>()->color.a, 1.0f);
}

TEST_F(LevelLoadingTest, PressToLoadingScreenTakesHalfASecondOrWithTheFadeOnePointTwo) {
    for (const bool black : {false, true}) {
        SCOPED_TRACE(black ? "black panel active" : "black panel inactive");
        TearDown();
        SetUp();
        blackPanelActive = black;
        // The level change as the game manager runs it: the load starts half a second later.
        levelLinks.onLevelChange = [] {
            tween::sequence().setDelay(0.5f).onComplete([] { UIManager::instance->LoadLevel(2); });
        };
        open();
        hud().LoadNextLevel();
        const double t = timeToLoadingScreen();
        const double expected = black ? 1.2 : 0.5;
        EXPECT_GE(t, expected - 1e-6);
        EXPECT_LT(t, expected + 2 * kFrame);
    }
}

TEST_F(LevelLoadingTest, TheResetKeepsWhatOutlivesALevelAndRaisesTheLandingFlag) {
    open();
    ASSERT_TRUE(scene_var_holder::instance.exists());
    EXPECT_FALSE(scene_var_holder::instance->new_scene_loaded);
    blackPanelActive = true;
    hud().LoadLevel(2);
    EXPECT_EQ(saveFile(),
              "player_stats;900;3;3\ngame_manager;4;(1.00, 1.00, 1.00)\n"
              "tray;2;(0.10000, 0.00000, 0.00000);(0.00000, 0.00000, 0.00000)\n");
    EXPECT_TRUE(scene_var_holder::instance->new_scene_loaded);
}

TEST_F(LevelLoadingTest, TheSliderShowsTheLoadAfterTwoSecondsAndReadsOneAtNinetyPercent) {
    open();
    hud().LoadLevel(2);
    runFor(1.9);
    EXPECT_FALSE(hud().loading_slider->gameObject().activeSelf());
    std::vector<float> values;
    for (int i = 0; i < 60 && scene().buildIndex() == 1; ++i) {
        if (hud().loading_slider->gameObject().activeSelf())
            values.push_back(hud().loading_slider->value());
        frames(1);
    }
    ASSERT_EQ(scene().buildIndex(), 2);
    ASSERT_GE(values.size(), 2u);
    EXPECT_FLOAT_EQ(values.front(), 0.0f);
    EXPECT_FLOAT_EQ(values.back(), 1.0f);
    for (std::size_t i = 1; i < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]);
    EXPECT_TRUE(scene_var_holder::instance->new_scene_loaded);
}

}  // namespace
}  // namespace rf::test
