/*
 * Each call looks up the current GameManager afresh; without one, the reads give the fallback or
 * nullopt and the two setters do nothing.
 */
#include "player/player_tool.h"

#include "economy/game_manager.h"

namespace rf {

std::int32_t gameToolStrength(std::int32_t fallback) {
    GameManager* gm = GameManager::instance.get();
    return gm ? gm->ToolStrength : fallback;
}

// A missing ground gives nullopt too, so 0 is a real height.
std::optional<float> gameGroundHeight() {
    GameManager* gm = GameManager::instance.get();
    GameObject* ground = gm ? gm->Ground.get() : nullptr;
    if (!ground) return std::nullopt;
    return ground->transform().position().y;
}

void gameSetToolUsable(bool usable) {
    if (GameManager* gm = GameManager::instance.get()) gm->SetToolUsable(usable);
}

void gameSetIKActive(bool active) {
    if (GameManager* gm = GameManager::instance.get()) gm->SetIKActive(active);
}

}  // namespace rf
