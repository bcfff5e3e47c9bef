#include "player/player_hit_handler.h"

#include "platform/anim/animation_event_methods.h"

namespace rf {

void PlayerHitHandler::awake() {
    instance = this;
    AnimationEventMethods::bind<PlayerHitHandler>("HandlePlayerHit",
                                                  &PlayerHitHandler::HandlePlayerHit);
}

void PlayerHitHandler::HandlePlayerHit() {
    // A listener may subscribe another; walk the ones present when the impact came.
    const std::vector<Listener> listeners = OnPlayerHit;
    const PlayerHitEventArgs args;
    for (const Listener& l : listeners) l(*this, args);
}

}  // namespace rf
