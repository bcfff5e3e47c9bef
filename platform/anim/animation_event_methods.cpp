/*
 * Keeps a table from event name to the behaviour types bound to it; dispatch offers an event to
 * the object's active behaviours through that table.
 */
#include "platform/anim/animation_event_methods.h"

#include <unordered_map>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace rf {

namespace {

struct Binding {
    std::type_index type;
    AnimationEventMethods::Invoker invoke;
};

std::unordered_map<std::string, std::vector<Binding>>& table() {
    // A function-local static is built on first use, so bindings made during static initialization
    // in other files find it ready.
    static std::unordered_map<std::string, std::vector<Binding>> t;
    return t;
}

}  // namespace

void AnimationEventMethods::add(std::string name, std::type_index type, Invoker invoker) {
    auto& bindings = table()[std::move(name)];
    for (Binding& b : bindings)
        if (b.type == type) {
            b.invoke = std::move(invoker);
            return;
        }
    bindings.push_back({type, std::move(invoker)});
}

int AnimationEventMethods::dispatch(GameObject& object, const AnimationEvent& event) {
    auto it = table().find(event.function);
    if (it == table().end()) return 0;
    // A receiver may add components; walk a snapshot of the behaviours.
    const std::vector<Behaviour*> behaviours = object.getComponents<Behaviour>();
    int received = 0;
    for (Behaviour* b : behaviours) {
        // Checked at each turn, because an earlier receiver may have disabled this one.
        if (b->isDestroyPending() || !b->isActiveAndEnabled()) continue;
        // The first binding that accepts ends the search, so a behaviour that fits both a base and
        // a derived type gets the event once.
        for (const Binding& binding : it->second)
            if (binding.invoke(*b, event)) {
                ++received;
                break;
            }
    }
    return received;
}

}  // namespace rf
