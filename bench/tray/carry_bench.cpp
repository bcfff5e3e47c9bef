#include <benchmark/benchmark.h>

#include "links/climber_link.h"
#include "links/game_layers.h"
#include "platform/core/engine.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_colliders.h"
#include "platform/tween/tween_engine.h"
#include "tray/rope.h"
#include "tray/tray_carrier.h"

namespace rf {
namespace {

// Answers every question with a constant, so the climb never stops or changes direction and the
// cost of a real player stays out of the timing.
class ClimbingStandIn : public ComponentImpl<ClimbingStandIn, Behaviour>, public IClimber {
public:
    bool IsMovingOnWall() const override { return true; }
    float GetVInput() const override { return 1.0f; }
    float GetCurrentMoveVector() const override { return 1.0f; }
};

// One frame of one physics step while the player climbs with the stick held up in front of a
// wall of `range(0)` rocks: the hanging tray follows, starts its sway tweens and probes the
// rock for its tilt; the rope keeps its length and its anchor follows.
void BM_HangingTrayClimbingFrame(benchmark::State& state) {
    Engine& engine = Engine::get();
    TweenEngine::install();
    PhysicsWorld::install();
    const int side = int(state.range(0));
    engine.registerScene(1, "climb", [side](Scene& s) {
        for (int x = 0; x < side; ++x)
            for (int y = 0; y < side; ++y) {
                GameObject& rock = s.createObject("rock");
                rock.setLayer(GameLayer::kBreakable);
                rock.transform().setPosition(Vec3(float(x) - side * 0.5f, float(y), 0.0f));
                rock.addComponent<BoxCollider>().setSize(Vec3(1.0f));
            }
        GameObject& player = s.createObject("player");
        player.transform().setPosition(Vec3(0.0f, 3.0f, -1.0f));
        player.addComponent<ClimbingStandIn>();
        GameObject& tray = s.createObject("tray");
        TrayCarrier& carrier = tray.addComponent<TrayCarrier>();
        for (Ref<Transform>* part : {&carrier.bone_1, &carrier.bone_2, &carrier.center,
                                     &carrier.base_bone, &carrier.castPos})
            *part = &s.createObject("part", &tray.transform()).transform();
        carrier.castPos->setLocalPosition(Vec3(0.0f, 0.0f, 0.5f));
        GameObject& anchor = s.createObject("anchor");
        anchor.transform().setPosition(Vec3(0.0f, float(side) + 1.0f, -0.9f));
        Rope& rope = s.createObject("rope").addComponent<Rope>();
        rope.startPoint = &anchor.transform();
        rope.targetObj = &player.transform();
        rope.RopeHolder = &anchor.transform();
    });
    engine.loadScene(1);
    engine.tick(Time::kFixedDeltaTime);
    Scene& scene = *engine.activeScene();
    scene.findComponent<TrayCarrier>()->HangFromPlayersback();
    Transform& player = scene.find("player")->transform();
    for (int i = 0; i < 60; ++i) engine.tick(Time::kFixedDeltaTime);  // the sway's tweens pile up
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 3.0f ? -3.0f : x + 0.05f;
        player.setPosition(Vec3(x, 3.0f, -1.0f));
        engine.tick(Time::kFixedDeltaTime);
    }
    engine.shutdown();
    RoutineScheduler::get().clear();
    TweenEngine::get().killAll();
}
BENCHMARK(BM_HangingTrayClimbingFrame)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rf
