#pragma once
// A character that stands still on the wall for what reads the climber (the tray, the rope, the
// camera, the price pop-ups): a scene that puts the miner where a test wants him, without the
// player's code moving him on.
#include "links/climber_link.h"
#include "platform/core/behaviour.h"
#include "platform/core/component.h"

namespace rf::test {

class StillClimber : public ComponentImpl<StillClimber, Behaviour>, public IClimber {
public:
    bool IsMovingOnWall() const override { return false; }
    float GetVInput() const override { return 0.0f; }
    float GetCurrentMoveVector() const override { return 0.0f; }
};

}  // namespace rf::test
