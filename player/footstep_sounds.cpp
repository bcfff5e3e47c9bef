#include "player/footstep_sounds.h"

#include "player/player.h"
#include "sounds/game_sounds.h"

namespace rf {

void FootstepSounds::update() {
    const Player* player = gameObject().getComponent<Player>();
    const Vec3 here = transform().position();
    const bool walking = player && player->isOnGround && player->isMoving;
    if (!walking || !placed_) {
        last_ = here;
        placed_ = true;
        covered_ = 0;
        return;
    }
    const Vec3 moved = here - last_;
    last_ = here;
    covered_ += glm::length(Vec3(moved.x, 0.0f, moved.z));
    if (covered_ < stride) return;
    covered_ -= stride;
    leftFoot_ = !leftFoot_;
    sounds::playSound(sounds::GameSound::Footstep, leftFoot_ ? 1.0f : 0.9f);
}

}  // namespace rf
