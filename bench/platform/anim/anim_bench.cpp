/*
 * Measures three animation paths without the engine's frame loop: an animator update on a layered
 * rig, a rope step and a FABRIK solve. Each benchmark builds its input before the timed loop and
 * makes one update, step or solve per iteration, so the reported time is that of a single call.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_event_methods.h"
#include "platform/anim/animator.h"
#include "platform/anim/fabrik.h"
#include "platform/anim/rope_simulation.h"
#include "platform/core/scene.h"

namespace rf {
namespace {

// Receives the clips' "step" event, which gives the animator a bound method to call.
struct StepCounter : ComponentImpl<StepCounter, Behaviour> {
    void step() { ++steps; }
    int steps = 0;
};

// A miner-sized rig: 14 parts, a base layer crossfading between two clips that key every part
// and an upper layer of half weight over the arms.
void BM_AnimatorUpdateMinerRig(benchmark::State& state) {
    Scene scene("bench", 1, true);
    GameObject& miner = scene.createObject("miner");
    std::vector<std::string> paths;
    Transform* body = &scene.createObject("Body", &miner.transform()).transform();
    for (int i = 0; i < 13; ++i) {
        const std::string name = "part" + std::to_string(i);
        scene.createObject(name, body);
        paths.push_back("Body/" + name);
    }
    // Added last, so that the first four paths, which the arms layer keys, are part0 to part3 and
    // not the body.
    paths.push_back("Body");
    auto makeClip = [&](const std::string& name, float amplitude) {
        auto clip = std::make_shared<AnimationClip>(name, 1.0f, true);
        for (const auto& p : paths) {
            auto& t = clip->track(p);
            // Five keys a quarter of a second apart alternate between 0 and the amplitude: walk
            // gets 0, 40, 0, 40, 0, so the looping clip ends on the pose it starts with.
            for (int k = 0; k <= 4; ++k)
                t.rotationEuler(0.25f * float(k), Vec3(amplitude * float(k % 2), 0, 0));
        }
        clip->track("Body").position(0, Vec3(0)).position(0.5f, Vec3(0, 0.1f, 0));
        clip->addEvent(0.5f, "step");
        return clip;
    };
    auto c = std::make_shared<AnimatorController>();
    c->addBool("is_walking");
    c->addFloat("speed_mulitplayer", 1);
    c->addLayer("Base");
    const int idle = c->layer(0).addState("idle", makeClip("idle", 5));
    const int walk = c->layer(0).addState("walk", makeClip("walk", 40), 1, "speed_mulitplayer");
    c->layer(0).addTransition(idle, walk, 0.25f).whenTrue("is_walking");
    c->layer(0).addTransition(walk, idle, 0.25f).whenFalse("is_walking");
    c->addLayer("arms", 0.5f);
    auto arms = std::make_shared<AnimationClip>("carry", 1.0f, true);
    for (int i = 0; i < 4; ++i) arms->track(paths[std::size_t(i)]).rotationEuler(0, Vec3(60, 0, 0));
    c->layer(1).addState("carry", arms);
    AnimationEventMethods::bind<StepCounter>("step", &StepCounter::step);
    miner.addComponent<StepCounter>();
    Animator& a = miner.addComponent<Animator>(c);
    int frame = 0;
    for (auto _ : state) {
        // Flips every 30 frames, half a second at this step, so the average covers crossfades as
        // well as steady playback.
        if (++frame % 30 == 0) a.setBool("is_walking", !a.getBool("is_walking"));
        a.update(1.0f / 60.0f);
    }
}
BENCHMARK(BM_AnimatorUpdateMinerRig);

void BM_RopeStep(benchmark::State& state) {
    RopeSettings settings;
    settings.segments = int(state.range(0));
    RopeSimulation rope(Vec3(0, 5, 0), Vec3(1, 0, 0), 6.0f, settings);
    // The rope is not reset, so each iteration continues from the state the last one left.
    for (auto _ : state) {
        rope.step(1.0f / 60.0f);
        benchmark::DoNotOptimize(rope.points().data());
    }
}
BENCHMARK(BM_RopeStep)->Arg(16)->Arg(32);

void BM_FabrikArm(benchmark::State& state) {
    // Bones of length 1 and 0.8 reach 1.8 from the root; the target below is about 1.15 away, so
    // the arm can reach it but has to bend.
    const std::vector<Vec3> rest{{0, 1, 0}, {0, 2, 0}, {0, 2.8f, 0}};
    const Vec3 pole(1, 1.5f, 0);
    std::vector<Vec3> joints = rest;
    for (auto _ : state) {
        // Starts each solve from the rest pose; otherwise later iterations would begin with an arm
        // that is already solved.
        joints = rest;
        benchmark::DoNotOptimize(solveFabrik(joints, Vec3(0.9f, 1.6f, 0.4f), {}, &pole));
    }
}
BENCHMARK(BM_FabrikArm);

}  // namespace
}  // namespace rf
