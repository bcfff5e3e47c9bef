#pragma once
// Game code lives in behaviours. The scene calls, in its execution order:
//   awake()        once, when the object is first active in a live scene
//   onEnable()     after awake and whenever the behaviour becomes active again
//   start()        once, before the behaviour's first fixedUpdate/update
//   fixedUpdate()  every physics step; update() every frame; lateUpdate() after all updates
//   onTriggerEnter/Stay/Exit()  from the physics step, for the colliders of this object
//   onApplicationPause(paused)  when the app goes to the background and comes back
//   onDisable(), onDestroy()
#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace rf {

class Collider;

class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other);
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onApplicationPause(bool) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // While the game is paused only behaviours that say so get update() and lateUpdate().
    virtual bool runsWhilePaused() const { return false; }

    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Scene bookkeeping.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

private:
    friend class Scene;
    void onActivated() final;
    void onDeactivated() final;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable delivered and not yet matched by onDisable
    bool inScene_ = false;        // registered in the scene's behaviour list
    std::uint64_t sequence_ = 0;  // creation order, the tie-break after the execution order
};

}  // namespace rf
