#pragma once
// Sits on the character's animated model: the swing animation calls HandlePlayerHit at each
// impact, and the handler passes it on to whoever listens (the player, which then hits).
#include <functional>
#include <vector>

#include "platform/core/behaviour.h"

namespace rf {

struct PlayerHitEventArgs {};

class PlayerHitHandler : public ComponentImpl<PlayerHitHandler, Behaviour> {
public:
    using Listener = std::function<void(PlayerHitHandler& sender, const PlayerHitEventArgs&)>;

    static inline Ref<PlayerHitHandler> instance;

    PlayerHitHandler() = default;
    // A copy starts without listeners: they subscribed to the original.
    PlayerHitHandler(const PlayerHitHandler& other) : ComponentImpl(other) {}

    void awake() override;

    // The OnPlayerHit event.
    void Subscribe(Listener listener) { OnPlayerHit.push_back(std::move(listener)); }
    void HandlePlayerHit();

private:
    std::vector<Listener> OnPlayerHit;
};

}  // namespace rf
