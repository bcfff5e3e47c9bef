#pragma once
// A rope in the scene: a RopeSimulation whose ends follow two transforms (or fixed points where
// no transform is given). It steps after every frame's updates and tweens, so the ends it
// reads are where the frame left them; the renderer draws points(). Each time the rope
// becomes active it starts straight between its ends, so a rope shown again after a while
// does not snap in from where it was hidden.
#include <optional>

#include "platform/anim/rope_simulation.h"
#include "platform/core/behaviour.h"
#include "platform/core/transform.h"

namespace rf {

class SimulatedRope : public ComponentImpl<SimulatedRope, Behaviour> {
public:
    SimulatedRope() = default;
    explicit SimulatedRope(const RopeSettings& settings) : settings_(settings) {}

    void setStart(Transform* start) { startTransform_ = start; }
    void setEnd(Transform* end) { endTransform_ = end; }
    // Fixed ends, used while no transform (or a destroyed one) is given for that end.
    void setStartPoint(const Vec3& p) { startPoint_ = p; }
    void setEndPoint(const Vec3& p) { endPoint_ = p; }

    // The rope's length; 0 or less, before the rope first becomes active, takes the distance
    // between its ends then.
    void setLength(float length);
    float length() const;

    // Empty until the rope has been active once.
    const std::vector<Vec3>& points() const;
    const RopeSimulation* simulation() const { return simulation_ ? &*simulation_ : nullptr; }

    void onEnable() override;
    void lateUpdate() override;
    void visitRefs(RefVisitor& visitor) override;

private:
    void readEnds();

    RopeSettings settings_;
    Ref<Transform> startTransform_;
    Ref<Transform> endTransform_;
    Vec3 startPoint_{0, 0, 0};
    Vec3 endPoint_{0, 0, 0};
    float length_ = 0;
    std::optional<RopeSimulation> simulation_;
};

}  // namespace rf
