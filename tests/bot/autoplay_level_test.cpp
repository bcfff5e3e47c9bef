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
#include "economy/upgrade_tables.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/touch_input.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_colliders.h"
#include "platform/tween/tween_engine.h"
#include "player/player.h"
#include "tests/support/engine_reset.h"
#include "tests/support/shipped_scenes_headless.h"
#include "tests/support/temp_data_folder.h"
#include "tray/tray.h"
#include "wall/enviorment_manager.h"
#include "wall/rock.h"

namespace rf::bot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class AutoplayLevel : public test::ShippedScenesHeadless<> {
protected:
    void SetUp() override {
        startScenes({.width = 540, .height = 960, .seed = 1});
        Engine::get().loadScene(1);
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
    // Every coin is accounted for: what the shop paid, less the upgrades bought with it.
    std::int64_t spent = 0;
    for (int level = 0; level < GameManager::instance->Tool_lvl; ++level)
        spent += priceAt(makeToolPriceTable(), level);
    ASSERT_TRUE(GameManager::instance->tray);
    for (int level = 0; level < GameManager::instance->tray->upgrade_lvl; ++level)
        spent += priceAt(makeTrayPriceTable(), level);
    ASSERT_TRUE(PlayerStats::instance);
    EXPECT_EQ(PlayerStats::instance->Money, GemShop::instance->collectedMoney - spent);
}

// Every block of every shipped wall can be mined: from the spot the bot would stand at to free
// a gem in its middle (inside the wall clamps, above the walking zone), the swing bites well
// into it. The bottom row used to lie all but below the swing of the lowest pose above the
// walking zone: a hair of overlap that any overshoot of the climb lost.
TEST_F(AutoplayLevel, EveryBlockOfEveryShippedWallIsInTheSwingFromSomePose) {
    constexpr float kBite = 0.25f;  // of a one-unit cell
    for (int scene = 1; scene <= 4; ++scene) {
        SCOPED_TRACE(scene);
        test::resetEngine();
        PhysicsWorld::install();
        TweenEngine::install();
        content::registerScenes();
        Engine::get().loadScene(scene);
        frame(nullptr);
        Player* player = Player::instance.get();
        ASSERT_TRUE(player);
        player->EnableMovementOnWall();
        for (int f = 0; f < 120 && !player->controllable; ++f) frame(nullptr);
        for (int f = 0; f < 60; ++f) frame(nullptr);  // the lean into the face has settled
        const BotView v = readGameView(Engine::get().activeScene(), TouchInput::instance(), 0.0);
        ASSERT_FALSE(v.onGround);
        int blocks = 0;
        float lowestBlock = 1e9f;
        for (const Ref<Rock>& ref : EnviormentManager::instance->InstantiatedRocks) {
            const Rock* rock = ref.get();
            if (!rock) continue;
            const Collider* collider = rock->gameObject().getComponent<BoxCollider>();
            ASSERT_TRUE(collider);
            const Bounds b = collider->bounds();
            GemTarget probe;
            probe.position = Vec2(b.center.x, b.center.y);
            const Vec2 swing = BotBrain::standPoint(v, probe) + v.castOffset;
            const Vec2 lo = glm::max(swing - v.hitHalfSize, Vec2(b.min().x, b.min().y));
            const Vec2 hi = glm::min(swing + v.hitHalfSize, Vec2(b.max().x, b.max().y));
            EXPECT_GE(std::min(hi.x - lo.x, hi.y - lo.y), kBite)
                << "block at " << probe.position.x << ", " << probe.position.y;
            ++blocks;
            lowestBlock = std::min(lowestBlock, b.min().y);
        }
        EXPECT_GT(blocks, 20);
        EXPECT_LT(lowestBlock, 0.1f) << "the bottom row was among them";
    }
}

}  // namespace
}  // namespace rf::bot
