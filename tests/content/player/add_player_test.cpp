#include "content/player/add_player.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "content/wall/wall_level_data.h"
#include "links/game_layers.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/input/touch_input.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_colliders.h"
#include "platform/tween/tween_engine.h"
#include "player/player.h"
#include "player/player_hit_handler.h"
#include "tests/support/engine_reset.h"
#include "wall/rock.h"

namespace rf::content {
namespace {

class AddPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        TweenEngine::install();
        PhysicsWorld::install();
    }
    void TearDown() override { reset(); }
    // The touch input is a singleton that outlives a test, so it is cleared along with the engine,
    // both before and after; a finger left down would otherwise steer the next test's character.
    static void reset() {
        test::resetEngine();
        TouchInput::instance().reset();
    }
    static void frame() {
        TouchInput::instance().beginFrame();
        Engine::get().tick(0.02f);
    }

    void load(int sceneIndex, const Vec3& rockAt) {
        std::ifstream in(levelDataPath(RF_SOURCE_DIR, sceneIndex));
        const nlohmann::json level = nlohmann::json::parse(in);
        Engine::get().registerScene(1, "level", [&](Scene& s) {
            parts = addPlayer(s, level, "level");
            GameObject& block = s.createObject("rock");
            block.setLayer(GameLayer::kBreakable);
            block.transform().setPosition(rockAt);
            block.addComponent<BoxCollider>();
            rock = &block.addComponent<Rock>();
            rock->HP = 100;
            rock->current_hp = 100;
        });
        Engine::get().loadScene(1);
        frame();
    }

    PlayerParts parts;
    Rock* rock = nullptr;
};

TEST_F(AddPlayerTest, TheCharacterIsBuiltAsTheZonesAndTheCameraExpectIt) {
    load(1, Vec3(0.0f, 4.0f, 0.0f));
    Player* p = parts.player;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Player::instance.get(), p);
    EXPECT_TRUE(parts.model->compareTag("Player"));
    EXPECT_NE(parts.model->getComponent<CapsuleCollider>(), nullptr);
    EXPECT_EQ(p->player_scale, Vec3(1.0f, 2.0f, 1.0f));
    for (GameObject* zone : {parts.jumpZone, parts.walkingZone, parts.tent}) {
        const BoxCollider* box = zone->getComponent<BoxCollider>();
        ASSERT_NE(box, nullptr) << zone->name();
        EXPECT_TRUE(box->isTrigger()) << zone->name();
        EXPECT_EQ(zone->layer(), LayerMask::kIgnoreRaycast) << zone->name();
    }
    EXPECT_EQ(parts.animator->layerCount(), 3);
    EXPECT_EQ(parts.animator->getLayerWeight(2), 1.0f);
    EXPECT_TRUE(parts.animator->getBool("is_idle"));
    EXPECT_EQ(p->startRot_local, Vec3(-62.0f, 0.0f, 0.0f));
}

TEST_F(AddPlayerTest, OnTheWallTheSwingAnimationHitsTheRockInFront) {
    load(1, Vec3(0.0f, 3.2f, 0.0f));
    Player* p = parts.player;
    p->EnableMovementOnWall();
    // At most 100 frames of 0.02 s, so 2 s of game time for the move onto the wall to hand control
    // back.
    for (int i = 0; i < 100 && !p->controllable; ++i) frame();
    ASSERT_TRUE(p->controllable);
    int impacts = 0;
    PlayerHitHandler::instance->Subscribe(
        [&](PlayerHitHandler&, const PlayerHitEventArgs&) { ++impacts; });
    // Standing still: the wait, then the swing, whose impact event hits the rock.
    for (int i = 0; i < 150 && impacts < 2; ++i) frame();
    // The loop stops in the frame the second impact arrives, so the rock can be checked for
    // exactly two hits' worth of damage.
    EXPECT_EQ(impacts, 2);
    EXPECT_TRUE(p->isWorking);
    EXPECT_EQ(rock->current_hp, 100 - 2 * p->Strength);
    EXPECT_EQ(parts.animator->currentStateName(1), "swing");
    EXPECT_NEAR(p->transform().position().z, -0.5f - 1.0f, 0.05f);
}

}  // namespace
}  // namespace rf::content
