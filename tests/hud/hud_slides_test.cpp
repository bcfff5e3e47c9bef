// The upgrade panel sliding in and out, the next-level button sliding in once, and the
// hide-rocks button flipping the wall.
#include "hud_fixture.h"
#include "wall/enviorment_manager.h"

namespace rf::test {
namespace {

using HudSlidesTest = HudFixture;

TEST_F(HudSlidesTest, ThePanelSlidesInAndOutAndSwitchesOffWhenOut) {
    open();
    GameObject& panel = *hud().UpgradePanel;
    hud().SetUpgradePanelActiveStatus(true);
    EXPECT_TRUE(panel.activeSelf());
    runFor(0.15);
    EXPECT_GT(rect(hud().UpgradePanel).anchoredPosition.y, -1000.0f);
    EXPECT_LT(rect(hud().UpgradePanel).anchoredPosition.y, -471.0f);
    runFor(0.2);
    EXPECT_FLOAT_EQ(rect(hud().UpgradePanel).anchoredPosition.y, -471.0f);

    hud().SetUpgradePanelActiveStatus(false);
    runFor(0.15);
    EXPECT_TRUE(panel.activeSelf());
    runFor(0.2);
    EXPECT_FLOAT_EQ(rect(hud().UpgradePanel).anchoredPosition.y, -1000.0f);
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(HudSlidesTest, SteppingBackIntoTheTentWhileThePanelLeavesKeepsItOpen) {
    open();
    hud().SetUpgradePanelActiveStatus(true);
    runFor(0.4);
    hud().SetUpgradePanelActiveStatus(false);
    runFor(0.1);
    hud().SetUpgradePanelActiveStatus(true);
    runFor(0.5);
    EXPECT_TRUE(hud().UpgradePanel->activeSelf());
    EXPECT_FLOAT_EQ(rect(hud().UpgradePanel).anchoredPosition.y, -471.0f);
}

TEST_F(HudSlidesTest, TheNextLevelButtonSlidesInOnce) {
    open();
    RectTransform& holder = rect(hud().NextLevelHolder);
    EXPECT_FALSE(hud().NextLevelHolder->activeSelf());
    scene().findComponent<IPlayerHud>(true)->SetNextLevelButtonActiveStatus(true);
    EXPECT_TRUE(hud().NextLevelHolder->activeSelf());
    float furthest = holder.anchoredPosition.x;
    for (int i = 0; i < 18; ++i) {
        frames(1);
        furthest = std::min(furthest, holder.anchoredPosition.x);
    }
    EXPECT_FLOAT_EQ(holder.anchoredPosition.x, -86.0f);
    EXPECT_LT(furthest, -86.0f);  // OutBack swings past its place and settles

    holder.anchoredPosition.x = 50;  // where a second slide would start from
    scene().findComponent<IPlayerHud>(true)->SetNextLevelButtonActiveStatus(true);
    runFor(0.4);
    EXPECT_FLOAT_EQ(holder.anchoredPosition.x, 50.0f);
    EXPECT_TRUE(hud().NextLevelHolder->activeSelf());
}

TEST_F(HudSlidesTest, EachHideRocksClickFlipsTheWall) {
    GameObject* rocks = nullptr;
    beforeHud = [&rocks](Scene& s) {
        rocks = &s.createObject("Rocks");
        // The wall manager of an empty level: no grid, only the holder the button flips.
        auto& wall = s.createObject("Wall").addComponent<EnviormentManager>();
        wall.Holder = rocks;
    };
    open();
    ASSERT_NE(EnviormentManager::instance, nullptr);
    const Vec3 scale = hud().HideRocks_button->transform().localScale();
    hud().HideRocks();
    EXPECT_FALSE(rocks->activeSelf());
    frames(3);
    EXPECT_NE(hud().HideRocks_button->transform().localScale(), scale);
    hud().HideRocks();
    EXPECT_TRUE(rocks->activeSelf());
    runFor(0.3);
    EXPECT_EQ(hud().HideRocks_button->transform().localScale(), scale);
}

}  // namespace
}  // namespace rf::test
