// Upgrades bought in the tent of the shipped first level, headless: the showing of every step
// tells what the upgrade tables give, before and after; it ends within its time, a tap on it ends
// it sooner, and a tap on a card while it shows still buys; with reduced motion the model stands
// still and the figure shows its end at once; and the file after a purchase is the same as with
// no showing at all.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdio>
#include <string>

#include "camera/camera_controller.h"
#include "economy/game_manager.h"
#include "economy/player_stats.h"
#include "hud/game_settings.h"
#include "hud/ui_manager.h"
#include "hud/upgrade_showcase.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/input/touch_input.h"
#include "platform/render/camera.h"
#include "player/player.h"
#include "tests/support/shipped_scenes_headless.h"
#include "tests/support/temp_data_folder.h"
#include "tests/support/widget_on_screen.h"
#include "tray/tray.h"

namespace rf::content {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// What the tool hits for and the tray holds at each level, 0 to 26.
constexpr int kPower[] = {1,   2,   3,   5,   10,  15,  20,  30,  40,  50,  65,  80,  95, 110,
                          125, 140, 160, 180, 220, 260, 300, 360, 420, 480, 540, 600, 800};
constexpr int kGems[] = {15, 20, 25, 30, 40, 43, 46, 49, 52, 55, 58, 61, 63, 65,
                         67, 69, 71, 73, 75, 77, 79, 81, 83, 85, 87, 89, 91};

class UpgradeShowcaseTest : public test::ShippedScenesHeadless<> {
protected:
    void SetUp() override {
        startScenes({.width = kWidth, .height = kHeight, .seed = 1, .freshSettings = true});
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            if (Camera* lens = Camera::main()) lens->setPixelSize(kWidth, kHeight);
            TouchInput::instance().beginFrame();
            Engine::get().tick(kFrame);
        }
    }
    // Level 1 with the miner in the tent, its panel open, and money for everything.
    UpgradeShowcase& inTheTent() {
        Engine::get().loadScene(1);
        frames(30);
        Player* player = Player::instance.get();
        const GameObject* tent = Engine::get().activeScene()->find("tent");
        EXPECT_TRUE(player && tent);
        player->transform().setPosition(tent->transform().position());
        frames(60);
        PlayerStats::instance->Money = 10000000;
        UIManager::instance->CheckUpgradePrices();
        frames(1);
        UpgradeShowcase* showcase = Engine::get().activeScene()->findComponent<UpgradeShowcase>();
        EXPECT_TRUE(showcase);
        return *showcase;
    }
    // A finger down and up on the middle of a widget, a frame apart.
    void tap(const GameObject& widget) {
        const UiRect r = test::widgetOnScreen(widget);
        const float x = r.x + r.w * 0.5f;
        const float y = float(kHeight) - (r.y + r.h * 0.5f);
        TouchInput::instance().feedPointer(7, PointerAction::Down, x, y);
        frames(1);
        TouchInput::instance().feedPointer(7, PointerAction::Up, x, y);
        frames(1);
    }
    test::TempDataFolder data_{"rf_upgrade_showcase"};
};

TEST_F(UpgradeShowcaseTest, EveryStepTellsWhatTheTablesGiveBeforeAndAfter) {
    UpgradeShowcase& showcase = inTheTent();
    UIManager& hud = *UIManager::instance;
    for (int level = 1; level <= 26; ++level) {
        SCOPED_TRACE(fmt::format("tool level {}", level));
        hud.UpgradeTool();
        frames(1);
        ASSERT_TRUE(showcase.showing() && showcase.shown());
        const UpgradeFigures& f = *showcase.shown();
        EXPECT_EQ(f.kind, UpgradeKind::Tool);
        EXPECT_EQ(f.level, level);
        EXPECT_EQ(f.before, kPower[level - 1]);
        EXPECT_EQ(f.after, kPower[level]);
        const char* title = level == 6 ? "NEW BIG PICKAXE" : level == 13 ? "NEW DRILL" : nullptr;
        EXPECT_EQ(showcase.Title->text, title ? title : fmt::format("TOOL LEVEL {}", level));
        EXPECT_EQ(showcase.Figure->text, fmt::format("POWER {}", kPower[level - 1]));
        // A new model shows the one it takes over from first.
        EXPECT_EQ(showcase.formerModel() != nullptr, title != nullptr);
        showcase.skip();
        EXPECT_EQ(showcase.Figure->text,
                  fmt::format("POWER {} \u2192 {}", kPower[level - 1], kPower[level]));
    }
    for (int level = 1; level <= 26; ++level) {
        SCOPED_TRACE(fmt::format("tray level {}", level));
        hud.UpgradeTray();
        frames(1);
        ASSERT_TRUE(showcase.showing() && showcase.shown());
        const UpgradeFigures& f = *showcase.shown();
        EXPECT_EQ(f.kind, UpgradeKind::Tray);
        EXPECT_EQ(f.before, kGems[level - 1]);
        EXPECT_EQ(f.after, kGems[level]);
        const bool wider = level == 4 || level == 11;
        EXPECT_EQ(showcase.Title->text, wider ? "WIDER TRAY" : fmt::format("TRAY LEVEL {}", level));
        EXPECT_EQ(showcase.Figure->text, fmt::format("GEMS {}", kGems[level - 1]));
        EXPECT_EQ(showcase.formerModel() != nullptr, wider);
        showcase.skip();
        EXPECT_EQ(showcase.Figure->text,
                  fmt::format("GEMS {} \u2192 {}", kGems[level - 1], kGems[level]));
    }
}

TEST_F(UpgradeShowcaseTest, EndsInItsTimeATapEndsItSoonerAndTheCardsStillBuy) {
    UpgradeShowcase& showcase = inTheTent();
    UIManager& hud = *UIManager::instance;
    CameraController* camera = CameraController::instance.get();
    ASSERT_TRUE(camera);

    tap(*hud.UpgradeToolButton);
    ASSERT_TRUE(showcase.showing());
    EXPECT_EQ(GameManager::instance->Tool_lvl, 1);
    frames(20);
    // The miner is kept beside it while it shows.
    EXPECT_TRUE(camera->keptInside());
    // The other card takes its tap while the showing stands: a new showing for the tray.
    tap(*hud.UpgradeTrayButton);
    EXPECT_EQ(GameManager::instance->GetTrayUpgradeLevel(), 1);
    ASSERT_TRUE(showcase.shown());
    EXPECT_EQ(showcase.shown()->kind, UpgradeKind::Tray);
    int frame = 0;
    while (showcase.showing() && frame < 600) {
        frames(1);
        ++frame;
    }
    EXPECT_LE(frame, int(showcase.Seconds * 60.0f) + 2) << "it held the screen too long";
    EXPECT_FALSE(showcase.Stage->activeSelf());
    EXPECT_FALSE(camera->keptInside());
    for (const char* part : {"ShowcaseGlow", "ShowcaseDisc"})
        EXPECT_FALSE(Engine::get().activeScene()->find(part)) << part << " was left behind";

    // A tap on it goes straight into its way out.
    tap(*hud.UpgradeToolButton);
    ASSERT_TRUE(showcase.showing());
    frames(10);
    tap(*showcase.Stage);
    frame = 0;
    while (showcase.showing() && frame < 600) {
        frames(1);
        ++frame;
    }
    EXPECT_LE(frame, int(showcase.OutSeconds * 60.0f) + 1);
    EXPECT_EQ(GameManager::instance->Tool_lvl, 2) << "the tap that ended it bought nothing more";
}

TEST_F(UpgradeShowcaseTest, WithReducedMotionTheModelStandsAndTheFigureShowsItsEnd) {
    gameSettings().reduceMotion = true;
    UpgradeShowcase& showcase = inTheTent();
    CameraController* camera = CameraController::instance.get();
    UIManager::instance->UpgradeTool();
    frames(1);
    ASSERT_TRUE(showcase.showing());
    EXPECT_EQ(showcase.Figure->text, "POWER 1 \u2192 2");
    const GameObject* model = showcase.model();
    ASSERT_TRUE(model);
    const Camera* lens = Camera::main();
    const Quat seen = lens->transform().rotation() * glm::inverse(model->transform().rotation());
    frames(30);
    const Quat later = lens->transform().rotation() * glm::inverse(model->transform().rotation());
    EXPECT_GT(std::abs(glm::dot(seen, later)), 0.9999f) << "the model turned";
    EXPECT_FALSE(camera && camera->keptInside()) << "the view moved for it";
}

// The showing reads the purchase and writes nothing: the file after it is the one a level
// without it writes.
TEST_F(UpgradeShowcaseTest, ThePurchaseIsSavedAsWithoutTheShowing) {
    std::string saved[2];
    for (int withShowing = 0; withShowing < 2; ++withShowing) {
        startScenes({.width = kWidth, .height = kHeight, .seed = 1, .freshSettings = true});
        std::remove(data_.savePath().c_str());
        UpgradeShowcase& showcase = inTheTent();
        if (!withShowing) showcase.setEnabled(false);
        UIManager::instance->UpgradeTool();
        UIManager::instance->UpgradeTray();
        frames(150);
        EXPECT_EQ(showcase.showing(), false);
        // The records a purchase writes; the wall's own carry numbers of their run.
        for (const std::string& line : data_.saveLines())
            for (const char* id : {"player_stats;", "game_manager;", "tray;"})
                if (line.rfind(id, 0) == 0) saved[withShowing] += line + "\n";
    }
    EXPECT_EQ(saved[0], saved[1]);
    EXPECT_NE(saved[1].find("game_manager;1;"), std::string::npos) << saved[1];
    EXPECT_NE(saved[1].find("tray;1;"), std::string::npos) << saved[1];
}

}  // namespace
}  // namespace rf::content
