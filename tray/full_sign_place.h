#pragma once
// Where the full-tray sign stands. Carried on the ground the tray is at the miner's chest, and
// the sign above it stands over his head; hanging on the wall the tray is under his feet, and
// the same place would put the sign on his body, so there it stands beside the tray instead.
#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace rf {

class FullSignPlace : public ComponentImpl<FullSignPlace, Behaviour> {
public:
    Ref<GameObject> sign;
    // Shown while the tray hangs: the tray's hanging ropes.
    Ref<GameObject> hangingWith;
    // In the tray's own frame.
    Vec3 carried{0.0f};
    Vec3 hanging{0.0f};

    void update() override;
    void visitRefs(RefVisitor& v) override;
};

}  // namespace rf
