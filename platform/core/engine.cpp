#include "platform/core/engine.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"

namespace rf {

Engine& Engine::get() {
    // Never destroyed: the game tears its objects down once, in shutdown(). Destroyed among the
    // exit handlers, in whatever state a dying process left it, it would tear them down again.
    static Engine* engine = new Engine;
    return *engine;
}

void Engine::registerScene(int buildIndex, std::string name, SceneBuilder builder) {
    if (buildIndex < 0) return;
    // Growing the list leaves unnamed entries without a builder: registering 3 first creates 0 to
    // 3, and buildScene refuses 0 to 2. Registering an index again replaces its entry.
    if (std::size_t(buildIndex) >= scenes_.size()) scenes_.resize(std::size_t(buildIndex) + 1);
    scenes_[std::size_t(buildIndex)] = {std::move(name), std::move(builder)};
}

Scene& Engine::persistentScene() {
    // Created on first use. Its index of -1 cannot clash with a registered scene, as registerScene
    // turns negative indices away.
    if (!persistent_) persistent_ = std::make_unique<Scene>("persistent", -1, true);
    return *persistent_;
}

Scene& Engine::templates() {
    if (!templates_) templates_ = std::make_unique<Scene>("templates", -1, false);
    return *templates_;
}

void Engine::dontDestroyOnLoad(GameObject& root) {
    Scene& from = root.scene();
    if (&from == &persistentScene()) return;
    from.moveToScene(root, persistentScene());
}

void Engine::buildScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount() || !scenes_[std::size_t(buildIndex)].builder) {
        log::error("no scene with build index {}", buildIndex);
        return;
    }
    // The old scene goes first: its behaviours' onDestroy clears the class-wide instances
    // before the new scene's creation calls set them again.
    active_.reset();
    const SceneEntry& entry = scenes_[std::size_t(buildIndex)];
    active_ = std::make_unique<Scene>(entry.name, buildIndex, true);
    active_->beginBuild();
    entry.builder(*active_);
    active_->endBuild();
}

void Engine::loadScene(int buildIndex) {
    // An immediate load cancels a waiting asynchronous one, whose operation then stays not done.
    pendingLoad_.reset();
    buildScene(buildIndex);
}

std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(int buildIndex) {
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex_ = buildIndex;
    // There is one slot, so a newer request replaces an older one. The caller shares the operation
    // with the engine and can poll its progress.
    pendingLoad_ = op;
    return op;
}

template <class F>
void Engine::forEachLiveScene(F&& f) {
    if (persistent_) f(*persistent_);
    if (active_) f(*active_);
}

void Engine::tick(float dt) {
    Time::unscaledDeltaTime_ = dt;
    Time::unscaledTime_ += dt;
    ++Time::frameCount_;
    // The unscaled clock and the frame count have already moved on above; time_ stands still and
    // deltaTime_ reads 0 in this branch.
    if (gamePaused_) {
        Time::deltaTime_ = 0;
        forEachLiveScene([](Scene& s) { s.update(true); });
        forEachLiveScene([](Scene& s) { s.lateUpdate(true); });
        if (draw) draw();
        forEachLiveScene([](Scene& s) { s.flushDestroyed(); });
        return;
    }
    Time::deltaTime_ = dt;
    Time::time_ += dt;

    // A load is spread over a few frames so that a loading screen can show its progress; the
    // swap itself happens at the start of a frame, never in the middle of one.
    if (pendingLoad_) {
        // The local copy keeps the operation alive after the slot is cleared. The slot is cleared
        // before the build so that a load requested while the new scene is being built is kept for
        // later ticks.
        auto op = pendingLoad_;
        constexpr int kLoadFrames = 3;
        if (op->framesLoading_ >= kLoadFrames) {
            pendingLoad_.reset();
            buildScene(op->buildIndex_);
            op->progress_ = 1.0f;
            op->done_ = true;
        } else {
            // Three ticks report 0.3, 0.6 and 0.9; the fourth swaps the scenes and reports 1.
            ++op->framesLoading_;
            op->progress_ = 0.9f * float(op->framesLoading_) / float(kLoadFrames);
        }
    }

    forEachLiveScene([](Scene& s) { s.runStarts(); });

    physicsAccumulator_ += dt;
    int steps = 0;
    // The small allowance keeps rounding in the accumulator from putting off a step that is due.
    // When the step limit is reached, at most one step's worth of time is carried into the next
    // frame.
    while (physicsAccumulator_ + 1e-9 >= Time::kFixedDeltaTime &&
           steps < kMaxPhysicsStepsPerFrame) {
        physicsAccumulator_ -= Time::kFixedDeltaTime;
        ++steps;
        ++Time::fixedStepCount_;
        Time::inFixedStep_ = true;
        forEachLiveScene([](Scene& s) { s.fixedUpdate(); });
        if (physicsStep && active_) physicsStep(*active_, Time::kFixedDeltaTime);
        Time::inFixedStep_ = false;
    }
    // After a long stall the game slows down instead of running a burst of steps.
    if (steps == kMaxPhysicsStepsPerFrame)
        physicsAccumulator_ = std::min(physicsAccumulator_, double(Time::kFixedDeltaTime));

    forEachLiveScene([](Scene& s) { s.update(); });
    // Routines get the scaled clock, so time spent paused does not count towards their waits.
    RoutineScheduler::get().resumeFrame(Time::time_);
    for (auto& hook : frameHooks) hook(dt);
    forEachLiveScene([](Scene& s) { s.lateUpdate(); });
    if (draw) draw();
    RoutineScheduler::get().resumeEndOfFrame();
    // Comes last, so objects destroyed during the frame still exist for the draw hook and the
    // end-of-frame routines.
    forEachLiveScene([](Scene& s) { s.flushDestroyed(); });
}

void Engine::applicationPause(bool paused) {
    forEachLiveScene([&](Scene& s) { s.applicationPause(paused); });
}

void Engine::shutdown() {
    // The registered scenes are kept, so one can be loaded again afterwards.
    pendingLoad_.reset();
    active_.reset();
    persistent_.reset();
    templates_.reset();
    physicsAccumulator_ = 0;
    gamePaused_ = false;
    Time::time_ = 0;
    Time::unscaledTime_ = 0;
    Time::frameCount_ = 0;
}

GameObject& instantiate(const GameObject& source, Transform* parent) {
    // A copy joins its parent's scene, which need not be the active one; without a parent or an
    // active scene it goes to the persistent scene.
    Scene* scene = parent ? &parent->gameObject().scene() : Engine::get().activeScene();
    if (!scene) scene = &Engine::get().persistentScene();
    return scene->instantiate(source, parent);
}

GameObject& instantiate(const GameObject& source, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
    Scene* scene = parent ? &parent->gameObject().scene() : Engine::get().activeScene();
    if (!scene) scene = &Engine::get().persistentScene();
    return scene->instantiate(source, position, rotation, parent);
}

void destroy(GameObject& object) {
    object.scene().destroy(object);
}

}  // namespace rf
