#pragma once
// The engine: the registry of scenes by build index, scene loading, and one frame of the loop.
//   1 input (the backend, before tick)   2 a finished scene load swaps scenes
//   3 start calls                        4 physics steps (fixedUpdate, then the physics hook)
//   5 update                             6 routines and the frame hooks (tweens)
//   7 lateUpdate                         8 the draw hook
//   9 end-of-frame routines, then deferred destructions
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene.h"

namespace rf {

using SceneBuilder = std::function<void(Scene&)>;

class AsyncOperation {
public:
    float progress() const { return progress_; }  // 0..0.9 while loading, 1 when done
    bool isDone() const { return done_; }

private:
    friend class Engine;
    int buildIndex_ = 0;
    int framesLoading_ = 0;
    float progress_ = 0;
    bool done_ = false;
};

class Engine {
public:
    static Engine& get();

    void registerScene(int buildIndex, std::string name, SceneBuilder builder);
    int sceneCount() const { return int(scenes_.size()); }
    // Replaces the active scene at once (start-up, tests).
    void loadScene(int buildIndex);
    // Starts an asynchronous load; the new scene replaces the active one in a later frame.
    std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex);
    bool loading() const { return bool(pendingLoad_); }

    Scene* activeScene() const { return active_.get(); }
    // The scene of objects that survive loads, and the scene that holds templates.
    Scene& persistentScene();
    Scene& templates();
    void dontDestroyOnLoad(GameObject& root);

    // Hooks the platform modules fill in.
    std::function<void(Scene&, float)> physicsStep;      // after fixedUpdate, each physics step
    std::vector<std::function<void(float)>> frameHooks;  // after routines (tweens)
    std::function<void()> draw;

    // One frame of dt seconds. While the game is paused its time stands still: no loads move
    // on, no starts, physics, routines or frame hooks run, and only the behaviours that run
    // while paused get their update calls; drawing and deferred destructions go on.
    void tick(float dt);
    void setGamePaused(bool paused) { gamePaused_ = paused; }
    bool gamePaused() const { return gamePaused_; }
    void applicationPause(bool paused);
    // Unloads every scene (end of the app, tests).
    void shutdown();
    // Forgets every registered builder. One may capture whoever registered it (a test, a tool),
    // so it must not outlive them into the next user of the engine.
    void unregisterScenes() { scenes_.clear(); }

    static constexpr int kMaxPhysicsStepsPerFrame = 5;

private:
    Engine() = default;
    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    void buildScene(int buildIndex);
    template <class F>
    void forEachLiveScene(F&& f);

    std::vector<SceneEntry> scenes_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> templates_;
    std::shared_ptr<AsyncOperation> pendingLoad_;
    double physicsAccumulator_ = 0;
    bool gamePaused_ = false;
};

// The active scene's copy of a template, placed under `parent` (which may be nullptr).
GameObject& instantiate(const GameObject& source, Transform* parent = nullptr);
GameObject& instantiate(const GameObject& source, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
void destroy(GameObject& object);

}  // namespace rf
