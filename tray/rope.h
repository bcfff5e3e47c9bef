#pragma once
// The climbing rope. Each frame it keeps the simulated rope as long as the distance between its
// two ends, and after the frame's updates it slides the rope's upper anchor, and the roller on
// the anchor's rail, sideways after the player once the player is more than `delta` away.
#include "links/climber_link.h"
#include "platform/anim/simulated_rope.h"
#include "platform/core/behaviour.h"

namespace rf {

class Rope : public ComponentImpl<Rope, Behaviour> {
public:
    // Set in the scene.
    Ref<SimulatedRope> mainRope_cursor;
    Ref<Transform> startPoint;
    Ref<Transform> targetObj;
    Ref<Transform> RopeHolder;
    Ref<Transform> rail_cylinder;
    Ref<Transform> rail_cyl_rot;
    float delta = 2.0f;

    float distance_1_mr = 0.0f;
    // Taken before the first frame.
    Ref<Transform> player_t;

    void start() override;
    void update() override;
    void lateUpdate() override;
    void visitRefs(RefVisitor& v) override;

private:
    void slideTowards(Transform& t, float x, float fraction);
};

}  // namespace rf
