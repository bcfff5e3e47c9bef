#include "hud/nearest_climb_point.h"

#include <algorithm>

namespace rf {

void NearestClimbPoint::update() {
    const Transform* miner = Miner.get();
    if (!miner) return;
    Vec3 at = transform().position();
    at.x = std::clamp(miner->position().x, minX, maxX);
    transform().setPosition(at);
}

}  // namespace rf
