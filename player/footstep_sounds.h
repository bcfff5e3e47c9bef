#pragma once
// Footsteps while the miner walks or runs on the ground: one step per stride of ground covered,
// so a run sounds quicker than a walk.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace rf {

class Player;

class FootstepSounds : public ComponentImpl<FootstepSounds, Behaviour> {
public:
    float stride = 1.1f;  // world units between steps

    void update() override;

private:
    Vec3 last_{0};
    float covered_ = 0;
    bool placed_ = false;
    bool leftFoot_ = false;
};

}  // namespace rf
