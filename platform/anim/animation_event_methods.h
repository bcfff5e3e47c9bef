#pragma once
// Animation events name a function; the animator calls it on every behaviour of its own object
// that answers to that name. A behaviour type answers to a name once it is bound here, usually
// next to its definition:
//     AnimationEventMethods::bind<PlayerHitHandler>("HandlePlayerHit",
//                                                  &PlayerHitHandler::HandlePlayerHit);
// Binding by type rather than by object keeps copies of an object answering as well. Binding a
// name again for the same type replaces the method. Disabled behaviours do not receive events.
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include "platform/anim/animation_clip.h"

namespace rf {

class Behaviour;
class GameObject;

class AnimationEventMethods {
public:
    using Invoker = std::function<bool(Behaviour&, const AnimationEvent&)>;

    template <class T>
    static void bind(std::string name, void (T::*method)()) {
        add(std::move(name), typeid(T), [method](Behaviour& b, const AnimationEvent&) {
            T* target = dynamic_cast<T*>(&b);
            if (target) (target->*method)();
            return target != nullptr;
        });
    }
    template <class T>
    static void bind(std::string name, void (T::*method)(const AnimationEvent&)) {
        add(std::move(name), typeid(T), [method](Behaviour& b, const AnimationEvent& e) {
            T* target = dynamic_cast<T*>(&b);
            if (target) (target->*method)(e);
            return target != nullptr;
        });
    }

    // Calls the event's function on each behaviour of `object` bound to it; returns how many
    // received it.
    static int dispatch(GameObject& object, const AnimationEvent& event);

private:
    static void add(std::string name, std::type_index type, Invoker invoker);
};

}  // namespace rf
