// The HUD as the level scenes get it: every widget and template wired, and the slides landing
// where the player sees them on a portrait phone screen.
#include <gtest/gtest.h>

#include "hud/hud.h"
#include "hud/hud_style.h"
#include "platform/core/engine.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/ui_builder.h"
#include "tests/support/engine_reset.h"

namespace rf::content {
namespace {

class HudLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::resetEngine();
        TweenEngine::install();
        input.setScreenSize(1080, 1920);
        Engine::get().registerScene(1, "hud", [this](Scene& scene) {
            hud = &addHud(scene);
            scene.findComponent<UiCanvas>(true)->setInput(&input);
        });
        Engine::get().loadScene(1);
        Engine::get().tick(1.0f / 60);
    }
    void TearDown() override { test::resetEngine(); }
    static UiRect rectOf(GameObject& o) { return o.getComponent<RectTransform>()->canvasRect(); }
    static bool onScreen(const UiRect& r) {
        return r.x >= 0 && r.y >= 0 && r.right() <= 1080 && r.bottom() <= 1920;
    }
    void runFor(double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) Engine::get().tick(1.0f / 60);
    }

    TouchInput input;
    UIManager* hud = nullptr;
};

TEST_F(HudLayoutTest, EveryWidgetAndTemplateIsWired) {
    struct Visit final : RefVisitor {
        int refs = 0, empty = 0;
        void visit(ObjectId& id) override {
            ++refs;
            if (!objectExists(id)) ++empty;
        }
    } visit;
    hud->visitRefs(visit);
    // Only the two inactive copies and the last price pop-up are made later.
    EXPECT_EQ(visit.empty, 3);
    EXPECT_EQ(visit.refs, 31);
    EXPECT_EQ(hud->Gem_Sell_Sprites.size(), 7u);
    EXPECT_EQ(UIManager::instance.get(), hud);
}

TEST_F(HudLayoutTest, TheTopBarAndButtonsSitOnTheScreen) {
    for (GameObject* o :
         {&hud->MoneyCount_txt->gameObject(), &hud->Progress_player_lvl->gameObject(),
          &hud->Decor_player_Level->gameObject(), &hud->progress_slider->gameObject(),
          hud->HideRocks_button.get()}) {
        SCOPED_TRACE(o->name());
        EXPECT_TRUE(onScreen(rectOf(*o)));
        EXPECT_GT(rectOf(*o).y, 1920 * 0.75f);  // in the top quarter, clear of the play area
    }
}

TEST_F(HudLayoutTest, TheUpgradePanelSlidesFromBelowTheScreenIntoTheLowerPart) {
    hud->UpgradePanel->setActive(true);
    Engine::get().tick(1.0f / 60);
    EXPECT_LT(rectOf(*hud->UpgradePanel).bottom(), 0.0f);  // out: wholly below the screen
    hud->SetUpgradePanelActiveStatus(true);
    runFor(0.4);
    const UiRect in = rectOf(*hud->UpgradePanel);
    EXPECT_TRUE(onScreen(in));
    EXPECT_LT(in.bottom(), 1920 / 2.0f);
    EXPECT_TRUE(onScreen(rectOf(*hud->UpgradeToolButton)));
    EXPECT_TRUE(onScreen(rectOf(*hud->UpgradeTrayButton)));
}

TEST_F(HudLayoutTest, TheNextLevelButtonWaitsOffTheRightEdge) {
    hud->NextLevelHolder->setActive(true);
    Engine::get().tick(1.0f / 60);
    EXPECT_GE(rectOf(*hud->NextLevelHolder).x, 1080.0f);
    hud->NextLevelHolder->setActive(false);
    hud->SetNextLevelButtonActiveStatus(true);
    runFor(0.5);
    const UiRect r = rectOf(*hud->NextLevelHolder);
    EXPECT_TRUE(onScreen(r));
    EXPECT_FLOAT_EQ(r.right(), 1080.0f - 86.0f);
}

TEST_F(HudLayoutTest, TheLoadingScreenCoversEverythingWithOneBarFromItsFirstFrame) {
    hud->LoadingPanel->setActive(true);
    Engine::get().tick(1.0f / 60);
    const UiRect r = rectOf(*hud->LoadingPanel);
    EXPECT_EQ(r, (UiRect{0, 0, 1080, 1920}));
    EXPECT_TRUE(hud->loading_slider->gameObject().activeInHierarchy());
    EXPECT_LT(hud->loading_slider->value(), 0.05f);
    EXPECT_EQ(hud->LoadingPanel->getComponentsInChildren<UiSlider>().size(), 1u);
    // Drawn last, so nothing of the HUD shows through.
    Transform& root = *hud->LoadingPanel->transform().parent();
    EXPECT_EQ(&root.child(root.childCount() - 1), &hud->LoadingPanel->transform());
}

TEST_F(HudLayoutTest, TheLoadingSceneGetsItsScreen) {
    Scene& scene = *Engine::get().activeScene();
    GameObject& o = scene.createObject("loader");
    o.setActive(false);  // the loader would start loading on waking
    auto& loader = o.addComponent<StartSceneLoader>();
    addLoadingScreen(scene, loader);
    ASSERT_TRUE(loader.LoadingPanel);
    ASSERT_TRUE(loader.loading_slider);
    EXPECT_TRUE(loader.loading_slider->gameObject().activeSelf());
}

// The "Level n+1" at the bar's end is a state, not a control: nothing to press there, and none
// of the colours the HUD's buttons wear.
TEST_F(HudLayoutTest, TheNextLevelChipDoesNotLookLikeAButton) {
    GameObject* chip = &hud->Decor_player_Level->transform().parent()->gameObject();
    ASSERT_NE(chip->getComponent<UiImage>(), nullptr);
    EXPECT_EQ(chip->getComponentInChildren<UiButton>(true), nullptr);
    const UiImage& image = *chip->getComponent<UiImage>();
    auto apart = [](const Color& a, const Color& b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    };
    // The buttons are dark enough for white text to stand out on them; the chip still differs
    // from each in hue by half the colour cube's side or more.
    for (const Color& button : {hudStyle::kRocks, hudStyle::kBuy, hudStyle::kNext})
        EXPECT_GT(apart(image.color, button), 0.5f);
    EXPECT_EQ(image.outlineWidth, 0.0f);
}

}  // namespace
}  // namespace rf::content
