/*
 * Links a behaviour to its scene and to the routine scheduler, where its routines are filed under
 * its instance id.
 */
#include "platform/core/behaviour.h"

#include "platform/core/game_object.h"
#include "platform/core/scene.h"

namespace rf {

// Only enabled_ is copied; awoken_, started_ and the other bookkeeping keep their defaults, so a
// copy does not count as already awake or started.
Behaviour::Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

// Stops the routines still filed under this id, so that none outlives its behaviour.
Behaviour::~Behaviour() {
    RoutineScheduler::get().stopAllOf(instanceId());
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already changed here, so the scene sees the new state.
    gameObject().scene().behaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !isDestroyPending() && gameObject().activeInHierarchy();
}

RoutineId Behaviour::startRoutine(Routine routine) {
    return RoutineScheduler::get().start(std::move(routine), instanceId());
}

void Behaviour::stopRoutine(RoutineId id) {
    RoutineScheduler::get().stop(id);
}

void Behaviour::stopAllRoutines() {
    RoutineScheduler::get().stopAllOf(instanceId());
}

void Behaviour::onActivated() {}
void Behaviour::onDeactivated() {}

}  // namespace rf
