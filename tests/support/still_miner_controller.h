#pragma once
// An animator controller with every parameter the player's code sets and one still state on
// each of the miner's three layers: for scenes that run the player without the game's clips.
#include <memory>

#include "platform/anim/animator.h"

namespace rf::test {

inline std::shared_ptr<const AnimatorController> stillMinerController() {
    auto c = std::make_shared<AnimatorController>();
    for (const char* name : {"is_walking", "is_running", "climb", "jump"}) c->addBool(name);
    c->addBool("is_idle", true);
    c->addFloat("speed_mulitplayer");
    auto still = std::make_shared<AnimationClip>("still", 1.0f, true);
    for (const char* layer : {"wall", "swing", "ground"})
        c->layer(c->addLayer(layer)).addState("still", still);
    return c;
}

}  // namespace rf::test
