// Upgrades bought in the tent of the shipped first level, drawn in a window on phone screens and
// a landscape window, the pictures kept beside the test binary: the showing of each stands whole
// on the screen, off every widget of the HUD and the upgrade panel, its model drawn inside its
// stage, and it is gone within its time, the cards back to buy from.
#include <gtest/gtest.h>

#include <string>

#include "economy/game_manager.h"
#include "economy/player_stats.h"
#include "hud/ui_manager.h"
#include "hud/upgrade_showcase.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_placement.h"
#include "player/player.h"
#include "tests/support/first_level_in_window.h"
#include "tests/support/phone_screen.h"

namespace rf::content {
namespace {

using test::PhoneScreen;

const PhoneScreen kScreens[] = {
    {"720x1280", 720, 1280, {}}, {"720x1560", 720, 1560, {}}, {"1280x720", 1280, 720, {}}};

bool inside(const ScreenBox& inner, const ScreenBox& outer, float slack = 0.0f) {
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

class UpgradeShowcasePicture : public test::FirstLevelInWindow {
protected:
    void SetUp() override {
        FirstLevelInWindow::SetUp();
        if (IsSkipped()) return;
        Player* player = Player::instance.get();
        const GameObject* tent = Engine::get().activeScene()->find("tent");
        ASSERT_TRUE(player && tent);
        // In the tent, the panel open, with money for every upgrade.
        player->transform().setPosition(tent->transform().position());
        run(60);
        PlayerStats::instance->Money = 100000;
        UIManager::instance->CheckUpgradePrices();
        showcase_ = Engine::get().activeScene()->findComponent<UpgradeShowcase>();
        ASSERT_TRUE(showcase_);
    }
    // The showing as this frame draws it: whole, off the HUD, its model on its stage.
    void expectWellPlaced(const std::string& what) {
        const Camera* lens = Camera::main();
        ASSERT_TRUE(lens);
        const std::optional<ScreenBox> stage = showcase_->stageBox();
        const std::optional<ScreenBox> model = showcase_->modelBox(*lens);
        ASSERT_TRUE(stage && model) << what;
        const ScreenBox screen{Vec2(0.0f), Vec2(float(width()), float(height()))};
        EXPECT_TRUE(inside(*stage, screen)) << what;
        // The model may lean a few pixels past the stage's sides as it turns.
        EXPECT_TRUE(inside(*model, *stage, 6.0f))
            << what << ": model " << model->min.x << "," << model->min.y << " - " << model->max.x
            << "," << model->max.y << " stage " << stage->min.x << "," << stage->min.y << " - "
            << stage->max.x << "," << stage->max.y;
        for (const PlacedWidget& w : placedScreenWidgets(*Engine::get().activeScene())) {
            // The first-time markers under the HUD's canvas make way for the HUD.
            if (w.name == "UpgradeShowcase" || w.canvas->sortOrder < 0) continue;
            const ScreenBox box{Vec2(w.screen.x, w.screen.y),
                                Vec2(w.screen.right(), w.screen.bottom())};
            EXPECT_FALSE(box.overlaps(*stage)) << what << " covers " << w.name;
        }
    }

    UpgradeShowcase* showcase_ = nullptr;
};

TEST_P(UpgradeShowcasePicture, EachUpgradeShowsWholeOffTheHudAndHandsBack) {
    UIManager* hud = UIManager::instance.get();
    // Bought one after the other, each showing takes over from the one before.
    for (int i = 0; i < 6; ++i) {
        hud->UpgradeTool();
        run(1);
    }
    ASSERT_EQ(GameManager::instance->Tool_lvl, 6);
    // At first the pickaxe it takes over from, then the big one in its place.
    run(4);
    (void)picture(name("upgrade_tool_swap"));
    ASSERT_TRUE(showcase_->formerModel());
    EXPECT_TRUE(showcase_->formerModel()->activeSelf());
    run(52);
    EXPECT_FALSE(showcase_->formerModel()->activeSelf()) << "the former model stayed";
    (void)picture(name("upgrade_tool"));
    ASSERT_TRUE(showcase_->showing());
    EXPECT_EQ(showcase_->Title->text, "NEW BIG PICKAXE");
    EXPECT_EQ(showcase_->Figure->text, "POWER 15 \u2192 20");
    expectWellPlaced("tool");

    for (int i = 0; i < 4; ++i) {
        hud->UpgradeTray();
        run(1);
    }
    run(56);
    (void)picture(name("upgrade_tray"));
    EXPECT_EQ(showcase_->Title->text, "WIDER TRAY");
    EXPECT_EQ(showcase_->Figure->text, "GEMS 30 \u2192 40");
    expectWellPlaced("tray");

    run(int(showcase_->Seconds * 60.0f));
    EXPECT_FALSE(showcase_->showing());
    EXPECT_FALSE(showcase_->Stage->activeSelf());
    EXPECT_TRUE(hud->UpgradeToolButton->activeSelf());
    EXPECT_TRUE(hud->UpgradeTrayButton->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Screens, UpgradeShowcasePicture, ::testing::ValuesIn(kScreens),
                         test::phoneScreenName);

}  // namespace
}  // namespace rf::content
