// The goal tips of the shipped first level: each shows at its moment and not before, stays
// until it has been read, is then remembered in the settings file (a new scene after a restart
// never shows it again), and one cut short comes back at its next moment. No tip shows while
// another first-time hint or a busy moment holds the screen. Where it shows, on phones, tall
// phones with a notch and landscape windows, it keeps inside the safe area and off the HUD and
// the miner.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "hud/game_settings.h"
#include "hud/goal_tips.h"
#include "hud/pop_up_placement.h"
#include "hud/ui_manager.h"
#include "platform/core/data_folder.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "player/player.h"
#include "tests/support/shipped_level_on_screen.h"
#include "wall/detonator.h"
#include "wall/dynamite.h"
#include "wall/enviorment_manager.h"
#include "wall/rock.h"

namespace rf::content {
namespace {

const char* const kMarkers[] = {"drag", "climb", "shop", "tent"};
const char* const kTips[] = {"tip_bar", "tip_charge", "tip_xray"};

// How a test brings a tip's moment about, or ends it.
struct TipMoment {
    const char* hint;
    std::function<void(bool)> set;
    // What the tip speaks of, which pulses while it is up; empty for none.
    std::function<const Transform*()> spokenOf;
};

// Every charge of the wall out of the game's view, or one of them in front of the miner.
void chargeInView(bool in) {
    EnviormentManager* wall = EnviormentManager::instance;
    ASSERT_TRUE(wall && wall->Holder);
    const std::vector<Dynamite*> charges = wall->Holder->getComponentsInChildren<Dynamite>(true);
    ASSERT_FALSE(charges.empty());
    const Vec3 miner = Player::instance->transform().position();
    bool placed = false;
    for (const Dynamite* charge : charges) {
        Rock* main = charge->DynamiteRock.get();
        ASSERT_NE(main, nullptr);
        const Vec3 at = main->transform().position();
        const bool here = in && !placed;
        main->transform().setPosition(here ? Vec3(miner.x, miner.y + 2.0f, at.z)
                                           : Vec3(1000.0f, at.y, at.z));
        placed = true;
    }
}

void rocksHidden(bool hidden) {
    EnviormentManager* wall = EnviormentManager::instance;
    ASSERT_TRUE(wall && wall->Holder && UIManager::instance);
    if (wall->Holder->activeSelf() == hidden) UIManager::instance->HideRocks();
}

// The bar's gold mark, where NEXT comes.
const Transform* passMark() {
    const GameObject* mark = Engine::get().activeScene()->find("NextMark");
    return mark ? &mark->transform() : nullptr;
}

// The rock of the charge chargeInView() puts in front of the miner.
Rock& rockInView() {
    return *EnviormentManager::instance->Holder->getComponentsInChildren<Dynamite>(true)
                .front()
                ->DynamiteRock;
}

// Its sticks.
const Transform* sticksInView() {
    const Detonator* sticks = rockInView().gameObject().getComponentInChildren<Detonator>();
    return sticks ? &sticks->transform() : nullptr;
}

const TipMoment kMoments[] = {
    {"tip_bar", [](bool due) { Player::instance->collectedMnyCount = due ? 10 : 0; }, passMark},
    {"tip_charge", chargeInView, sticksInView},
    {"tip_xray", rocksHidden, {}},
};

bool overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

UiRect asRect(const ScreenBox& b) {
    return {b.min.x, b.min.y, b.max.x - b.min.x, b.max.y - b.min.y};
}

// The point at `near`'s depth that the lens shows at `pixel`, by a few steps of Newton's method.
Vec3 worldAtScreen(const Camera& lens, Vec3 near, Vec2 pixel) {
    constexpr float kStep = 0.01f;
    for (int i = 0; i < 6; ++i) {
        const Vec3 at = lens.worldToScreenPoint(near);
        const Vec3 right = lens.worldToScreenPoint(near + Vec3(kStep, 0, 0));
        const Vec3 up = lens.worldToScreenPoint(near + Vec3(0, kStep, 0));
        near.x += (pixel.x - at.x) / ((right.x - at.x) / kStep);
        near.y += (pixel.y - at.y) / ((up.y - at.y) / kStep);
    }
    return near;
}

// `rock` moved, at its depth, to where the game's lens shows it at `share` of `screen`'s width
// and height from the bottom left.
void showAt(Rock& rock, const test::PhoneScreen& screen, Vec2 share) {
    const Vec2 frame(float(screen.width), float(screen.height));
    rock.transform().setPosition(
        worldAtScreen(*Camera::main(), rock.transform().position(), frame * share));
}

std::string settingsPath() {
    return dataFolder() + "/" + kSettingsFileName;
}

class GoalTipsTest : public test::ShippedLevelOnScreen {
protected:
    // Level 1 with the first-time markers done and every tip but `only` read before.
    void startWith(const char* only, bool markersDone = true) {
        gameSettings() = GameSettings();
        if (markersDone)
            for (const char* hint : kMarkers) gameSettings().markHintShown(hint);
        // Every tip read while the wall is built, then the one to test is new again with its
        // moment not yet come.
        for (const char* tip : kTips) gameSettings().markHintShown(tip);
        Engine::get().loadScene(1);
        run(1);
        for (const TipMoment& m : kMoments)
            if (std::string(m.hint) == only) m.set(false);
        std::erase(gameSettings().hintsShown, std::string(only));
        ASSERT_TRUE(saveGameSettings());
    }

    GoalTips& tips() { return *Engine::get().activeScene()->findComponent<GoalTips>(); }
    const GameObject& plate() { return tips().Plate->gameObject(); }

    // The tip on the screen, "none" or "several"; a shown tip with its plate hidden is a fault.
    std::string tipShown() {
        const GoalTips::Tip* tip = tips().shown();
        EXPECT_EQ(plate().activeInHierarchy(), tip != nullptr);
        return tip ? tip->hint : "none";
    }

    // Frames run while nothing shows; the first frame with a tip up ends it.
    int framesUntilATip(int most) {
        for (int frame = 0; frame < most; ++frame) {
            if (tipShown() != "none") return frame;
            run(1);
        }
        return most;
    }
};

TEST_P(GoalTipsTest, EachTipShowsAtItsMomentOnceAndIsRememberedAcrossARestart) {
    for (const TipMoment& m : kMoments) {
        SCOPED_TRACE(m.hint);
        startWith(m.hint);
        // Before its moment: nothing, however long he plays.
        ASSERT_EQ(framesUntilATip(240), 240) << "shown before its moment: " << tipShown();
        m.set(true);
        EXPECT_LE(framesUntilATip(10), 2) << "not shown at its moment";
        ASSERT_EQ(tipShown(), m.hint);
        EXPECT_EQ(tips().Text->text, tips().shown()->text);
        EXPECT_FALSE(loadSettings(settingsPath()).hintShown(m.hint)) << "read before it was up";
        // What it speaks of pulses while it is up, and is back to its size once it has gone.
        const Transform* spoken = m.spokenOf ? m.spokenOf() : nullptr;
        ASSERT_EQ(spoken != nullptr, bool(m.spokenOf));
        float biggest = 1.0f;
        for (int frame = 0; frame < int(tips().ReadSeconds * 60) + 2; ++frame) {
            run(1);
            if (spoken) biggest = std::max(biggest, spoken->localScale().x);
        }
        if (spoken) {
            EXPECT_GT(biggest, 1.2f) << "what it speaks of did not pulse";
        }
        EXPECT_EQ(tipShown(), m.hint) << "gone before it could be read";
        EXPECT_TRUE(loadSettings(settingsPath()).hintShown(m.hint)) << "not remembered";
        run(int((tips().Seconds - tips().ReadSeconds) * 60) + 2);
        EXPECT_EQ(tipShown(), "none") << "stays for good";
        if (spoken) {
            EXPECT_FLOAT_EQ(spoken->localScale().x, 1.0f) << "left pulsed";
        }
        // Its moment again, in this scene and in a new one read from the file as at a restart.
        run(240);
        EXPECT_EQ(tipShown(), "none");
        loadGameSettings();
        Engine::get().loadScene(1);
        run(2);
        m.set(true);
        EXPECT_EQ(framesUntilATip(240), 240) << "shown again after a restart";
    }
}

TEST_P(GoalTipsTest, ATipCutShortComesBackAtItsNextMoment) {
    startWith("tip_xray");
    rocksHidden(true);
    run(2);
    ASSERT_EQ(tipShown(), "tip_xray");
    run(30);
    // The rock back before the tip could be read: it goes, and is not taken as read.
    rocksHidden(false);
    run(2);
    EXPECT_EQ(tipShown(), "none");
    EXPECT_FALSE(loadSettings(settingsPath()).hintShown("tip_xray"));
    rocksHidden(true);
    EXPECT_LT(framesUntilATip(240), 240) << "never came back";
    EXPECT_EQ(tipShown(), "tip_xray");
}

// Where on the screen, as shares of its width and height from the bottom left, one of the
// charges is shown, and whether that counts as in the player's view.
struct ChargeAt {
    const char* where;
    Vec2 share;
    bool inView;
};

const ChargeAt kChargesAt[] = {
    {"in the middle", {0.5f, 0.5f}, true},
    {"low beside the miner", {0.3f, 0.25f}, true},
    {"at the side's very edge", {0.03f, 0.5f}, false},
    {"under the HUD's top band", {0.5f, 0.92f}, false},
};

TEST_P(GoalTipsTest, AChargeAtTheFramesEdgeOrUnderTheHudIsNotYetInView) {
    const test::PhoneScreen& screen = GetParam();
    for (const ChargeAt& c : kChargesAt) {
        SCOPED_TRACE(c.where);
        startWith("tip_charge");
        run(60);
        // One charge shown there, the others far out of the view.
        chargeInView(false);
        showAt(rockInView(), screen, c.share);
        EXPECT_EQ(framesUntilATip(30) < 30, c.inView);
    }
}

TEST_P(GoalTipsTest, TheChargeTipStaysWhileTheChargeIsAnywhereInTheFrame) {
    const test::PhoneScreen& screen = GetParam();
    startWith("tip_charge");
    run(60);
    chargeInView(false);
    Rock& rock = rockInView();
    showAt(rock, screen, {0.5f, 0.5f});
    ASSERT_LT(framesUntilATip(30), 30);
    // The view moves on as he climbs: the sticks under the HUD's band, then at the side's edge.
    showAt(rock, screen, {0.5f, 0.92f});
    run(10);
    EXPECT_EQ(tipShown(), "tip_charge") << "gone with the charge still in the frame";
    showAt(rock, screen, {0.03f, 0.5f});
    run(10);
    EXPECT_EQ(tipShown(), "tip_charge") << "gone with the charge still in the frame";
    rock.transform().setPosition(rock.transform().position() + Vec3(1000, 0, 0));
    run(2);
    EXPECT_EQ(tipShown(), "none") << "stays with no charge in the frame";
}

// Something that holds the screen while a tip is due, and its end (empty: it does not end in
// the test).
struct Blocker {
    const char* name;
    bool markersDone;  // false: a new player's drag hint and climb marker show
    std::function<void()> begin;
    std::function<void()> end;
};

const Blocker kBlockers[] = {
    {"the drag hint and the climb marker", false, [] {}, {}},
    {"the tent's panel", true, [] { UIManager::instance->SetUpgradePanelActiveStatus(true); },
     [] { UIManager::instance->SetUpgradePanelActiveStatus(false); }},
    {"the level's end",
     true,
     [] { UIManager::instance->SetNextLevelButtonActiveStatus(true); },
     {}},
    {"the jump out of the level", true, [] { UIManager::instance->LoadNextLevel(); }, {}},
};

TEST_P(GoalTipsTest, NoTipWhileAnotherHintOrABusyMomentHoldsTheScreen) {
    for (const Blocker& b : kBlockers) {
        SCOPED_TRACE(b.name);
        startWith("tip_xray", b.markersDone);
        run(60);
        b.begin();
        run(2);
        rocksHidden(true);
        EXPECT_EQ(framesUntilATip(120), 120) << "shown over " << b.name;
        if (!b.end) continue;
        b.end();
        EXPECT_LT(framesUntilATip(240), 240) << "never shown once it was over";
    }
}

TEST_P(GoalTipsTest, TheTipStandsInTheSafeAreaOffTheHudAndTheMiner) {
    const test::PhoneScreen& screen = GetParam();
    // On the ground where he starts, and high on the wall, where the view looks up.
    for (const bool onWall : {false, true}) {
        SCOPED_TRACE(onWall ? "on the wall" : "on the ground");
        startWith("tip_xray");
        Player& miner = *Player::instance;
        if (onWall) {
            miner.EnableMovementOnWall();
            for (int f = 0; f < 120 && !miner.controllable; ++f) run(1);
            ASSERT_TRUE(miner.controllable && !miner.isOnGround);
            miner.transform().setPosition(miner.transform().position() + Vec3(0, 5, 0));
        }
        // The level passed long enough for its banner to have gone: NEXT stands at the side.
        UIManager::instance->SetNextLevelButtonActiveStatus(true);
        run(360);
        rocksHidden(true);
        ASSERT_LT(framesUntilATip(60), 60);
        for (int frame = 0; frame < 30; ++frame) {
            run(1);
            ASSERT_EQ(tipShown(), "tip_xray");
            const UiRect p = test::widgetOnScreen(plate());
            EXPECT_GE(p.x, screen.insets.left);
            EXPECT_GE(p.y, screen.insets.bottom);
            EXPECT_LE(p.right(), float(screen.width) - screen.insets.right);
            EXPECT_LE(p.bottom(), float(screen.height) - screen.insets.top);
            Scene& scene = *Engine::get().activeScene();
            for (const char* name : {"MoneyPanel", "LevelPanel", "GearButton", "HideRocks_button",
                                     "CaptionPlate", "NextLevelHolder"}) {
                const GameObject* widget = scene.find(name);
                ASSERT_NE(widget, nullptr) << name;
                EXPECT_FALSE(overlap(p, test::widgetOnScreen(*widget))) << "over " << name;
            }
            const std::optional<ScreenBox> him =
                minerBox(*Camera::main(), miner.transform().position());
            ASSERT_TRUE(him);
            EXPECT_FALSE(overlap(
                p, {him->min.x, him->min.y, him->max.x - him->min.x, him->max.y - him->min.y}))
                << "over the miner";
        }
        // He is suddenly where the plate stands, before the view has followed him there (a
        // fall, a jump): it moves off him, or goes.
        const UiRect was = test::widgetOnScreen(plate());
        const Camera& lens = *Camera::main();
        const Vec3 there = worldAtScreen(lens, miner.transform().position(), was.center());
        miner.transform().setPosition(there);
        const std::optional<ScreenBox> cameIn = minerBox(lens, there);
        ASSERT_TRUE(cameIn);
        ASSERT_TRUE(overlap(was, asRect(*cameIn))) << "he is not where the plate stood";
        run(1);
        const std::optional<ScreenBox> him = minerBox(lens, miner.transform().position());
        ASSERT_TRUE(him);
        if (tipShown() != "none") {
            EXPECT_FALSE(overlap(test::widgetOnScreen(plate()), asRect(*him)))
                << "left over the miner";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, GoalTipsTest, ::testing::ValuesIn(test::kPhoneScreens),
                         test::phoneScreenName);

}  // namespace
}  // namespace rf::content
