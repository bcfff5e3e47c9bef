// The bot on the shipped first level, headless: what it reads off the running scene, and a
// minute of play through its finger alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "bot/autoplay.h"
#include "bot/game_view.h"
#include "content/game_content.h"
#include "economy/game_manager.h"
#include "economy/gem_shop.h"
#include "economy/player_stats.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/touch_input.h"
#include "platform/physics/physics_world.h"
#include "platform/tween/tween_engine.h"
#include "tests/support/engine_reset.h"
#include "tests/support/temp_data_folder.h"

namespace rf::bot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AutoplayLevel : public ::testing::Test {
protected:
    void SetUp() override {
        test::resetEngine();
        Random::seedGlobal(1);
        PhysicsWorld::install();
        TweenEngine::install();
        content::registerScenes();
        TouchInput::instance().reset();
        TouchInput::instance().setScreenSize(540, 960);
        Engine::get().loadScene(1);
    }
    void TearDown() override {
        test::resetEngine();
        TouchInput::instance().reset();
    }

    void frame(Autoplay* bot) {
        if (bot) bot->beforeFrame(Engine::get().activeScene(), Time::time());
        TouchInput::instance().beginFrame();
        Engine::get().tick(kFrame);
    }

    test::TempDataFolder data_{"rf_bot"};
};

TEST_F(AutoplayLevel, ReadsTheRunningLevel) {
    for (int f = 0; f < 10; ++f) frame(nullptr);
    const BotView v = readGameView(Engine::get().activeScene(), TouchInput::instance(), 1.0);
    ASSERT_TRUE(v.inLevel);
    EXPECT_TRUE(v.onGround);
    EXPECT_TRUE(v.shop.present && v.jumpZone.present && v.tent.present);
    // From the left: the shop, the jump zone, the tent.
    EXPECT_LT(v.shop.center().x, v.jumpZone.center().x);
    EXPECT_LT(v.jumpZone.center().x, v.tent.center().x);
    EXPECT_GT(v.lowestSafeY, v.wallClampY.x);
    EXPECT_EQ(v.toolPrice, 300);
    EXPECT_FALSE(v.nextLevelButton.shown);
    EXPECT_FALSE(v.upgradePanelOpen);
    ASSERT_FALSE(v.gems.empty());
    for (const GemTarget& g : v.gems) {
        ASSERT_FALSE(g.cover.empty()) << "a fresh wall hides every gem";
        EXPECT_GT(g.swingsNeeded, 0);
        EXPECT_GT(g.price, 0);
        // A gem may straddle blocks; the one over its middle is always among them.
        const bool overMiddle =
            std::any_of(g.cover.begin(), g.cover.end(), [&](const CoverBlock& b) {
                return b.min.x <= g.position.x && g.position.x <= b.max.x &&
                       b.min.y <= g.position.y && g.position.y <= b.max.y;
            });
        EXPECT_TRUE(overMiddle) << g.position.x << ", " << g.position.y;
    }
    EXPECT_FALSE(readGameView(nullptr, TouchInput::instance(), 1.0).inLevel);
}

TEST_F(AutoplayLevel, AMinuteOfPlayMinesSellsAndBuysTheToolThroughTouchesAlone) {
    Autoplay bot;
    std::set<Phase> seen;
    while (Time::time() < 60.0) {
        frame(&bot);
        seen.insert(bot.brain().phase());
    }
    for (Phase p : {Phase::ToWall, Phase::Climbing, Phase::Mining, Phase::Descending, Phase::ToShop,
                    Phase::Selling, Phase::ToTent, Phase::Buying})
        EXPECT_TRUE(seen.count(p)) << phaseName(p);
    ASSERT_TRUE(GameManager::instance);
    EXPECT_GE(GameManager::instance->Tool_lvl, 1);
    // The tool was paid with gems sold at the shop.
    ASSERT_TRUE(GemShop::instance);
    EXPECT_GE(GemShop::instance->collectedMoney, 300);
    ASSERT_TRUE(PlayerStats::instance);
    EXPECT_EQ(PlayerStats::instance->Money, GemShop::instance->collectedMoney - 300);
}

}  // namespace
}  // namespace rf::bot
