// Query and step costs against a wall of 1,000 to 100,000 static blocks.
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"

namespace rf {
namespace {

// Any layer of its own serves: the casts below look only at it.
constexpr int kBlockLayer = 6;

// A square wall of unit blocks in the plane z = 0 on the breakable layer, a climber with a
// kinematic body, a load hinged under it and three trigger zones along the foot of the wall.
struct Wall {
    explicit Wall(int blocks) : scene("bench", 1, true) {
        side = int(std::ceil(std::sqrt(double(blocks))));
        for (int i = 0; i < blocks; ++i) {
            GameObject& o = scene.createObject("rock");
            o.setLayer(kBlockLayer);
            o.transform().setPosition({float(i % side), float(i / side), 0.0f});
            o.addComponent<BoxCollider>();
        }
        for (int z = 0; z < 3; ++z) {
            GameObject& zone = scene.createObject("zone");
            zone.transform().setPosition({float(z) * 10.0f, 0.0f, -2.0f});
            auto& c = zone.addComponent<BoxCollider>();
            c.setSize({6, 4, 2});
            c.setTrigger(true);
        }
        GameObject& climberObject = scene.createObject("climber");
        climberObject.transform().setPosition({1, 1, -1});
        climberObject.addComponent<CapsuleCollider>().setRadius(0.4f);
        climber = &climberObject.addComponent<Rigidbody>();
        climber->setKinematic(true);

        GameObject& load = scene.createObject("load");
        load.transform().setPosition({1, -1, -1});
        load.addComponent<BoxCollider>().setSize(Vec3(0.5f));
        load.addComponent<Rigidbody>();
        load.addComponent<ConstantForce>().setForce({0, 0, 1});
        HingeSettings hinge;
        hinge.connectedBody = climber;
        hinge.anchor = {0, 2, 0};
        hinge.axis = {1, 0, 0};
        load.addComponent<HingeJoint>().setSettings(hinge);
        world().step(0.02f);

        std::mt19937 rng(3);
        std::uniform_real_distribution<float> across(0.0f, float(side - 1));
        for (int i = 0; i < 256; ++i) spots.push_back({across(rng), across(rng)});
    }
    PhysicsWorld& world() { return scene.service<PhysicsWorld>(); }

    Scene scene;
    int side = 0;
    // Points at a component of an object in the scene, so it is valid only as long as the scene
    // is.
    Rigidbody* climber = nullptr;
    std::vector<Vec2> spots;
};

// Builds a wall on the first request for its size and hands out the same one afterwards. The
// library may call a benchmark several times to settle its iteration count, and rebuilding 100,000
// blocks each time would be slow. The queries leave the wall as it is, but BM_PhysicsStep moves
// the climber and the load for whoever comes next.
Wall& wallOf(int blocks) {
    // Kept to the end of the process: freeing scenes after the object registry is gone fails.
    static auto* walls = new std::map<int, std::unique_ptr<Wall>>;
    auto& w = (*walls)[blocks];
    if (!w) w = std::make_unique<Wall>(blocks);
    return *w;
}

const LayerBits kBreakable = LayerMask::bit(kBlockLayer);

// Casts from z = -5 straight at the wall, cycling through the spots so that successive casts do
// not repeat one path through the tree. The layer mask leaves out the zones, the climber and the
// load.
void BM_BoxCast(benchmark::State& state) {
    Wall& wall = wallOf(int(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        const Vec2 s = wall.spots[i++ % wall.spots.size()];
        auto hit = wall.world().boxCast({s.x, s.y, -5.0f}, Vec3(0.3f), {0, 0, 1},
                                        PhysicsWorld::kUnlimited, kBreakable);
        benchmark::DoNotOptimize(hit);
    }
}

// The box is centred at z = -1 and reaches z = -0.7 at most, while the unit blocks begin at z =
// -0.5.
void BM_BoxCastMiss(benchmark::State& state) {
    Wall& wall = wallOf(int(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        const Vec2 s = wall.spots[i++ % wall.spots.size()];
        // Along the face of the wall, never reaching it: every branch near the line is tried.
        auto hit = wall.world().boxCast({-3.0f, s.y, -1.0f}, Vec3(0.3f), {1, 0, 0},
                                        PhysicsWorld::kUnlimited, kBreakable);
        benchmark::DoNotOptimize(hit);
    }
}

// Uses a box twice as large as BM_BoxCast and collects every hit, so the time also includes
// gathering the results.
void BM_BoxCastAll(benchmark::State& state) {
    Wall& wall = wallOf(int(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        const Vec2 s = wall.spots[i++ % wall.spots.size()];
        auto hits = wall.world().boxCastAll({s.x, s.y, -5.0f}, Vec3(0.6f), {0, 0, 1},
                                            PhysicsWorld::kUnlimited, kBreakable);
        benchmark::DoNotOptimize(hits);
    }
}

// The box is centred in the plane of the blocks, so the cost is that of collecting neighbours,
// with no sweep.
void BM_OverlapBox(benchmark::State& state) {
    Wall& wall = wallOf(int(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        const Vec2 s = wall.spots[i++ % wall.spots.size()];
        auto found = wall.world().overlapBox({s.x, s.y, 0.0f}, Vec3(1.0f), kBreakable);
        benchmark::DoNotOptimize(found);
    }
}

// The climber swings between x = 1 and x = 25, moving at most about 12 * 0.02 = 0.24 per step, and
// one full swing takes about 314 steps. The move is requested before the step that carries it out.
// A new run restarts at x = 13, wherever the last one stopped.
void BM_PhysicsStep(benchmark::State& state) {
    Wall& wall = wallOf(int(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        const float t = float(i++) * 0.02f;
        wall.climber->movePosition({1.0f + 12.0f * (std::sin(t) + 1.0f), 1.0f, -1.0f});
        wall.world().step(0.02f);
    }
}

BENCHMARK(BM_BoxCast)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_BoxCastMiss)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_BoxCastAll)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_OverlapBox)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_PhysicsStep)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace
}  // namespace rf
