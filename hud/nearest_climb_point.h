#pragma once
// The point of the climb spot straight ahead of the miner: his x held inside the spot's ends,
// on its middle line. The first-time marker points there, so that wherever he stands along the
// wall it shows the way straight at it.
#include "platform/core/behaviour.h"
#include "platform/core/transform.h"

namespace rf {

class NearestClimbPoint : public ComponentImpl<NearestClimbPoint, Behaviour> {
public:
    Ref<Transform> Miner;
    float minX = 0.0f;
    float maxX = 0.0f;

    void update() override;
    void visitRefs(RefVisitor& v) override { v(Miner); }
};

}  // namespace rf
