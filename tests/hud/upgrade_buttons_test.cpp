// The upgrade panel's two buttons: clickable while the money buys the next step, an inactive
// copy with the price otherwise, "MAX" at the last priced level; purchases through the clicks.
#include "hud_fixture.h"

namespace rf::test {
namespace {

using UpgradeButtonsTest = HudFixture;

UiLabel* priceOf(const Ref<GameObject>& copy) {
    return copy ? copy->transform().child(0).gameObject().getComponent<UiLabel>() : nullptr;
}

TEST_F(UpgradeButtonsTest, ButtonsFollowTheMoneyAndThePrices) {
    struct Case {
        std::int32_t money, toolLevel, trayLevel;
        bool toolClickable;
        const char* toolCopy;  // the inactive copy's text, when the button is not clickable
        bool trayClickable;
        const char* trayCopy;
    };
    const Case cases[] = {
        {0, 0, 0, false, "300", false, "500"},   {299, 0, 0, false, "300", false, "500"},
        {300, 0, 0, true, "", false, "500"},  // exactly the price buys
        {500, 0, 0, true, "", true, ""},         {999, 2, 2, false, "1000", false, "1000"},
        {1000, 2, 2, true, "", true, ""},        {1000000, 25, 0, false, "MAX", true, ""},
        {0, 25, 25, false, "MAX", false, "MAX"}, {1000000, 24, 25, true, "", false, "MAX"},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "money " << c.money << " tool " << c.toolLevel << " tray " << c.trayLevel);
        economy.money = c.money;
        economy.toolLevel = c.toolLevel;
        economy.trayLevel = c.trayLevel;
        hud().CheckUpgradePrices();
        EXPECT_EQ(hud().UpgradeToolButton->activeSelf(), c.toolClickable);
        EXPECT_EQ(hud().UpgradeTrayButton->activeSelf(), c.trayClickable);
        if (!c.toolClickable) {
            ASSERT_TRUE(hud().inactive_tool_upgrd);
            EXPECT_TRUE(hud().inactive_tool_upgrd->activeSelf());
            EXPECT_EQ(priceOf(hud().inactive_tool_upgrd)->text, c.toolCopy);
        } else if (hud().inactive_tool_upgrd) {
            EXPECT_FALSE(hud().inactive_tool_upgrd->activeSelf());
        }
        if (!c.trayClickable) {
            ASSERT_TRUE(hud().inactive_tray_upgrd);
            EXPECT_TRUE(hud().inactive_tray_upgrd->activeSelf());
            EXPECT_EQ(priceOf(hud().inactive_tray_upgrd)->text, c.trayCopy);
        } else if (hud().inactive_tray_upgrd) {
            EXPECT_FALSE(hud().inactive_tray_upgrd->activeSelf());
        }
    }
}

TEST_F(UpgradeButtonsTest, TheInactiveCopyIsMadeOnceInTheButtonsPlace) {
    open();
    const std::size_t before = scene().objectCount();
    hud().SetToolUpgradeButtonAcitve(false, "");
    const ObjectId first = hud().inactive_tool_upgrd.id();
    GameObject& slot = hud().UpgradeToolButton->transform().parent()->gameObject();
    EXPECT_EQ(&hud().inactive_tool_upgrd->transform().parent()->gameObject(), &slot);
    EXPECT_EQ(hud().inactive_tool_upgrd->transform().localPosition(), Vec3(0.0f));
    hud().SetToolUpgradeButtonAcitve(true, "");
    hud().SetToolUpgradeButtonAcitve(false, "MAX");
    EXPECT_EQ(hud().inactive_tool_upgrd.id(), first);
    EXPECT_EQ(priceOf(hud().inactive_tool_upgrd)->text, "MAX");
    EXPECT_EQ(scene().objectCount(), before + 2);  // the copy and its label
    // The copy draws where the button was.
    frames(1);
    EXPECT_EQ(rect(hud().inactive_tool_upgrd).canvasRect(),
              rect(hud().UpgradeToolButton).canvasRect());
}

TEST_F(UpgradeButtonsTest, BuyingWithExactlyThePriceLeavesNothingAndShowsTheNextStep) {
    economy.money = 300;
    open();
    hud().CheckUpgradePrices();
    ASSERT_TRUE(hud().UpgradeToolButton->activeSelf());
    hud().UpgradeToolButton->getComponent<UiButton>()->click();
    EXPECT_EQ(economy.money, 0);
    EXPECT_EQ(economy.toolPurchases, 1);
    EXPECT_EQ(hud().Tool_Upgrade_lvl->text, "1");
    EXPECT_FALSE(hud().UpgradeToolButton->activeSelf());
    EXPECT_EQ(priceOf(hud().inactive_tool_upgrd)->text, "500");
}

TEST_F(UpgradeButtonsTest, AClickThatCannotPayChangesNothing) {
    economy.money = 499;
    economy.trayLevel = 0;
    open();
    hud().UpgradeTray();
    EXPECT_EQ(economy.money, 499);
    EXPECT_EQ(economy.trayPurchases, 0);
    EXPECT_EQ(hud().Tray_Upgrade_lvl->text, "0");
    EXPECT_EQ(priceOf(hud().inactive_tray_upgrd)->text, "500");
}

TEST_F(UpgradeButtonsTest, PressesBounceAndPunchBackToRest) {
    economy.money = 100000;
    open();
    hud().CheckUpgradePrices();
    RectTransform& button = rect(hud().UpgradeTrayButton);
    const float restY = button.anchoredPosition.y;
    hud().UpgradeTray();
    frames(2);
    EXPECT_LT(button.anchoredPosition.y, restY);
    EXPECT_NE(hud().UpgradeTrayButton->transform().localScale(), Vec3(1.0f));
    // Taps faster than the bounce must not walk the button down the panel.
    hud().UpgradeTray();
    frames(1);
    hud().UpgradeTray();
    runFor(0.3);
    EXPECT_FLOAT_EQ(button.anchoredPosition.y, restY);
    EXPECT_EQ(hud().UpgradeTrayButton->transform().localScale(), Vec3(1.0f));
    EXPECT_EQ(hud().tray_upgrd_txt_holder->transform().localScale(), Vec3(1.0f));
    EXPECT_EQ(economy.trayPurchases, 3);
    EXPECT_EQ(hud().Tray_Upgrade_lvl->text, "3");
}

TEST_F(UpgradeButtonsTest, ATapOnTheScreenButtonBuys) {
    economy.money = 300;
    open();
    scene().findComponent<IPlayerHud>(true)->SetUpgradePanelActiveStatus(true);
    scene().findComponent<IPlayerHud>(true)->CheckUpgradePrices();
    runFor(0.4);
    // The button's centre in window pixels (y down).
    const UiRect r = rect(hud().UpgradeToolButton).canvasRect();
    const Vec2 centre = input.toWindow({r.x + r.w / 2, r.y + r.h / 2});
    input.feedPointer(1, PointerAction::Down, centre.x, centre.y);
    input.beginFrame();
    frames(1);
    input.feedPointer(1, PointerAction::Up, centre.x, centre.y);
    input.beginFrame();
    frames(1);
    EXPECT_EQ(economy.toolPurchases, 1);
    EXPECT_EQ(economy.money, 0);
}

}  // namespace
}  // namespace rf::test
