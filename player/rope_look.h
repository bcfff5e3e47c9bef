#pragma once
// Draws a simulated rope as a chain of thin cylinders, one per segment, laid along the rope's
// points after each frame's simulation step. The segments are made with the rope, so drawing
// creates nothing while the game runs.
#include <vector>

#include "platform/anim/simulated_rope.h"
#include "platform/core/behaviour.h"
#include "platform/core/color.h"
#include "platform/core/scene.h"
#include "player/player.h"

namespace rf {

class RopeLook : public ComponentImpl<RopeLook, Behaviour> {
public:
    Ref<SimulatedRope> rope;
    // Unit cylinders along y, one per segment of the rope.
    std::vector<Ref<Transform>> segments;
    float thickness = 0.06f;
    // Drawn only while this object is shown: the climbing rope belongs to the climb, and on the
    // ground it would draw a line from the miner into the sky. None: always drawn.
    Ref<GameObject> shownWith;
    // The climber at the rope's end: once he leaves the level the rope is not drawn, or it
    // would stretch from the wall's anchor up into the empty sky after him. None: not checked.
    Ref<Player> climber;

    void lateUpdate() override;
    void visitRefs(RefVisitor& v) override;
};

// A rope look for `rope` with `segmentCount` segments of `color`, as a new object.
RopeLook& addRopeLook(Scene& scene, SimulatedRope& rope, int segmentCount, const Color& color,
                      float thickness);

}  // namespace rf
