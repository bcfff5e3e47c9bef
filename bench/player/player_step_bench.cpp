// The climber's per-step work in front of a level-sized wall: the rock and gem casts, the gem
// test against the rock, the swing's rhythm and the wall press.
#include <benchmark/benchmark.h>

#include <memory>

#include "gems/gem.h"
#include "gems/gems_controller.h"
#include "links/game_layers.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/core/routine.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "platform/tween/tween_engine.h"
#include "player/player.h"
#include "player/player_hit_handler.h"
#include "tests/support/still_miner_controller.h"
#include "wall/rock.h"

namespace rf {
namespace {

// Width and height in unit blocks, 112 in all; with three gems in each block that makes 336 gems.
constexpr int kWallWidth = 8;
constexpr int kWallHeight = 14;

// Every cell a block, and `gemsPerBlock` gems inside each; the climber hangs in the middle.
Player& buildWall(int gemsPerBlock) {
    Engine::get().shutdown();
    RoutineScheduler::get().clear();
    TweenEngine::get().killAll();
    TweenEngine::install();
    PhysicsWorld::install();
    Player* player = nullptr;
    Engine::get().registerScene(1, "bench", [&](Scene& s) {
        s.createObject("gems").addComponent<GemsController>();
        for (int x = 0; x < kWallWidth; ++x)
            for (int y = 0; y < kWallHeight; ++y) {
                const Vec3 at(float(x) - 3.5f, float(y) + 0.5f, 0.0f);
                GameObject& block = s.createObject("rock");
                block.setLayer(GameLayer::kBreakable);
                block.transform().setPosition(at);
                block.addComponent<BoxCollider>();
                Rock& rock = block.addComponent<Rock>();
                rock.HP = rock.current_hp = 1 << 20;
                for (int g = 0; g < gemsPerBlock; ++g) {
                    GameObject& gem = s.createObject("gem");
                    gem.setLayer(GameLayer::kGem);
                    gem.transform().setPosition(at + Vec3(0.2f * float(g) - 0.2f, 0.0f, -0.35f));
                    gem.transform().setLocalScale(Vec3(0.4f));
                    gem.addComponent<BoxCollider>().setTrigger(true);
                    gem.addComponent<Gem>();
                }
            }
        GameObject& root = s.createObject("player");
        root.transform().setPosition(Vec3(0.0f, 7.0f, -1.5f));
        Rigidbody& body = root.addComponent<Rigidbody>();
        body.setKinematic(true);
        GameObject& model = s.createObject("model", &root.transform());
        model.addComponent<CapsuleCollider>();
        Player& p = root.addComponent<Player>();
        p.animator = &model.addComponent<Animator>(test::stillMinerController());
        model.addComponent<PlayerHitHandler>();
        p.PlayerModel = &model;
        p.Ground_castPos = &root.transform();
        p.CastPos = &root.transform();
        p.Gem_castPos = &root.transform();
        p.box_cast_scale = Vec3(0.6f, 0.6f, 0.5f);
        p.isOnGround = false;
        player = &p;
    });
    Engine::get().loadScene(1);
    Engine::get().tick(0.02f);
    return *player;
}

// Calls the search directly, without ticking the engine, so nothing in the scene moves and every
// iteration meets the same rocks and gems. The argument is the number of gems in each block.
void BM_ClimberSearchInFront(benchmark::State& state) {
    Player& player = buildWall(int(state.range(0)));
    for (auto _ : state) {
        player.CheckForBreakableRocks();
        benchmark::DoNotOptimize(player.TargetedRocks.data());
    }
    // Read before the shutdown, while the player still exists; it is the result of the last search
    // only.
    state.counters["rocks_in_front"] = double(player.TargetedRocks.size());
    Engine::get().shutdown();
}
BENCHMARK(BM_ClimberSearchInFront)->Arg(1)->Arg(3);

// One whole frame of one physics step with the climber at work: its step, the wall press
// tween, the physics world's step and the routines and tweens.
void BM_ClimberFrame(benchmark::State& state) {
    buildWall(int(state.range(0)));
    for (auto _ : state) Engine::get().tick(0.02f);
    Engine::get().shutdown();
    // The tweens are held by their own engine, so they are ended separately from the scene.
    TweenEngine::get().killAll();
}
BENCHMARK(BM_ClimberFrame)->Arg(1)->Arg(3);

}  // namespace
}  // namespace rf
