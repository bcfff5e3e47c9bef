// Price pop-ups over the tray, coins flying into the money counter and floating texts.
#include "gems/gem.h"
#include "gems/gems_controller.h"
#include "hud_fixture.h"
#include "platform/core/scripted_random.h"

namespace rf::test {
namespace {

class MoneyEffectsTest : public HudFixture {
protected:
    Gem& gemOf(GemType type) {
        GameObject& o = Engine::get().templates().createObject("gem");
        Gem& gem = o.addComponent<Gem>();
        gem.type = type;
        return gem;
    }
    GameObject* popUp() { return scene().find("Sell_Pop_Up"); }
    Vec3 moneyLabelPosition() { return hud().MoneyCount_txt->transform().position(); }
};

TEST_F(MoneyEffectsTest, APopUpShowsTheColourSpriteAndThePrice) {
    struct Case {
        GemType type;
        std::size_t sprite;
        const char* text;
    };
    const Case cases[] = {{GemType::Red_Small, 0, "$10"},
                          {GemType::Red_Large, 0, "$30"},
                          {GemType::Green_Small, 1, "$50"},
                          {GemType::Pink_Small, 6, nullptr},
                          {GemType::Pink_Large, 6, nullptr}};
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.type));
        const Gem& gem = gemOf(c.type);
        hud().InstantiateSellPopUp(gem, Vec3(1, 2, 3), 0.0f);
        frames(1);
        GameObject* copy = popUp();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getComponentInChildren<SpriteRenderer>()->sprite,
                  hud().Gem_Sell_Sprites[c.sprite]);
        const std::string expected = c.text ? c.text : "$" + std::to_string(gem.GetPrice());
        EXPECT_EQ(copy->getComponentInChildren<WorldText>()->text, expected);
        // A kind the gem controller does not know still gets its pop-up, 0.01 larger.
        EXPECT_FLOAT_EQ(copy->transform().localScale().x, 1.01f);
        scene().destroy(*copy);
        frames(1);
    }
}

TEST_F(MoneyEffectsTest, KindsLaterInTheControllersListShowLarger) {
    beforeHud = [this](Scene& s) {
        GameObject& o = s.createObject("gems");
        o.setActive(false);  // holds the list only; its wall work is not wanted here
        auto& controller = o.addComponent<GemsController>();
        for (GemType t :
             {GemType::Red_Small, GemType::Green_Small, GemType::Blue_Small, GemType::Pink_Large})
            controller.Gems.push_back(&gemOf(t));
        GemsController::instance = &controller;
    };
    open();
    hud().InstantiateSellPopUp(gemOf(GemType::Pink_Large), Vec3(0.0f), 0.0f);
    frames(1);
    ASSERT_NE(popUp(), nullptr);
    EXPECT_FLOAT_EQ(popUp()->transform().localScale().x, 1.03f);
}

TEST_F(MoneyEffectsTest, APopUpRisesFadesAndIsGoneAfterASecond) {
    open();
    const Vec3 pos(1, 2, 3);
    hud().InstantiateSellPopUp(gemOf(GemType::Red_Small), pos, 0.25f);
    runFor(0.2);
    EXPECT_EQ(popUp(), nullptr);  // still waiting for its delay
    runFor(0.1);
    ASSERT_NE(popUp(), nullptr);
    runFor(0.4);
    const float risen = popUp()->transform().position().y;
    EXPECT_GT(risen, pos.y + 1.0f);
    EXPECT_LT(risen, pos.y + 4.0f);
    EXPECT_FLOAT_EQ(popUp()->transform().position().x, pos.x);
    runFor(0.35);  // 0.8 s after it appeared
    ASSERT_NE(popUp(), nullptr);
    const auto* sprite = popUp()->getComponentInChildren<SpriteRenderer>();
    EXPECT_LT(sprite->color.a, 1.0f);
    float h, s, v;
    rgbToHsv(sprite->color, h, s, v);
    EXPECT_NEAR(v, 0.5f, 1e-4f);  // darkened from full value by a half
    EXPECT_GT(popUp()->transform().position().x, pos.x + 1.0f);
    EXPECT_LT(popUp()->transform().localScale().x, 0.8f);
    runFor(0.25);
    EXPECT_EQ(popUp(), nullptr);
}

TEST_F(MoneyEffectsTest, ACoinFliesFromTheShopIntoTheMoneyLabel) {
    levelLinks.shop = Vec3(10, 0, 0);
    open();
    ScriptedRandom script;
    script.pushFloat(0.5f).pushFloat(-0.25f);
    ScopedGlobalRandom use(script);
    hud().InstantianteMoney();
    EXPECT_EQ(script.remaining(), 0u);
    GameObject* coin = scene().find("Coin");
    ASSERT_NE(coin, nullptr);
    // It started at the shop, lifted and shifted by the draws, and took its first step.
    const Vec3 start(10.5f, 1.0f, -0.25f);
    const Vec3 target = moneyLabelPosition();
    EXPECT_NEAR(glm::length(coin->transform().position() - start), 60.0f * kFrame, 1e-3f);
    EXPECT_NEAR(glm::length(target - coin->transform().position()),
                glm::length(target - start) - 60.0f * kFrame, 1e-3f);
    int framesToLand = 0;
    while (coin->transform().parent() == nullptr && framesToLand < 120) {
        frames(1);
        ++framesToLand;
    }
    // On the label itself (this HUD has no coin icon by it), at its small size.
    ASSERT_EQ(coin->transform().parent(), &hud().MoneyCount_txt->transform());
    EXPECT_LT(glm::length(coin->transform().position() - target), 1e-3f);
    EXPECT_FLOAT_EQ(coin->transform().localScale().x, 0.15f);
    EXPECT_NEAR(framesToLand, int(glm::length(target - start) / (60.0f * kFrame)), 1);
    runFor(0.12);
    EXPECT_EQ(scene().find("Coin"), nullptr);
    EXPECT_EQ(RoutineScheduler::get().waitingCount(), 0u);
}

TEST_F(MoneyEffectsTest, ACoinCloseToTheLabelSnapsThereInOneFrame) {
    open();
    GameObject& coin = scene().createObject("Coin");
    const Vec3 target = moneyLabelPosition();
    coin.transform().setPosition(target + Vec3(0.5f, 0, 0));
    hud().startRoutine(hud().Move_to_Canvas(&coin.transform(), &hud().MoneyCount_txt->transform()));
    EXPECT_EQ(coin.transform().parent(), &hud().MoneyCount_txt->transform());
    EXPECT_LT(glm::length(coin.transform().position() - target), 1e-4f);
    runFor(0.05);
    EXPECT_NE(scene().find("Coin"), nullptr);
    runFor(0.1);
    EXPECT_EQ(scene().find("Coin"), nullptr);
}

TEST_F(MoneyEffectsTest, ACoinDestroyedInFlightEndsItsFlightQuietly) {
    levelLinks.shop = Vec3(40, 0, 0);
    open();
    hud().InstantianteMoney();
    frames(3);
    GameObject* coin = scene().find("Coin");
    ASSERT_NE(coin, nullptr);
    scene().destroy(*coin);
    frames(3);
    EXPECT_EQ(RoutineScheduler::get().waitingCount(), 0u);
}

TEST_F(MoneyEffectsTest, NoShopSendsNoCoin) {
    open();
    hud().InstantianteMoney();
    EXPECT_EQ(scene().find("Coin"), nullptr);
    EXPECT_NE(findShopCoins(scene()), nullptr);
}

TEST_F(MoneyEffectsTest, AFloatingTextRisesOverItsWorldPointAndGoes) {
    open();
    hud().InstantiatePopUpTxt(Vec3(3, 4, 5), "Full!");
    GameObject* text = scene().find("PopUpText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->transform().parent(), &hud().canvas->transform());
    EXPECT_EQ(text->getComponent<UiLabel>()->text, "Full!");
    runFor(0.1);
    const float y = text->getComponent<RectTransform>()->followWorld->y;
    EXPECT_GT(y, 4.0f);
    EXPECT_LT(y, 6.0f);
    runFor(0.12);
    EXPECT_EQ(scene().find("PopUpText"), nullptr);
}

}  // namespace
}  // namespace rf::test
