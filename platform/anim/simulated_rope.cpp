/*
 * Keeps the length and the end points until the first onEnable builds the simulation from them.
 * Each later frame copies the ends in before stepping.
 */
#include "platform/anim/simulated_rope.h"

#include "platform/core/time.h"

namespace rf {

void SimulatedRope::setLength(float length) {
    length_ = length;
    if (simulation_) simulation_->setLength(length);
}

float SimulatedRope::length() const {
    return simulation_ ? simulation_->length() : length_;
}

const std::vector<Vec3>& SimulatedRope::points() const {
    // A reference is returned, so the empty list has to outlive the call.
    static const std::vector<Vec3> none;
    return simulation_ ? simulation_->points() : none;
}

void SimulatedRope::readEnds() {
    if (Transform* t = startTransform_.get()) startPoint_ = t->position();
    if (Transform* t = endTransform_.get()) endPoint_ = t->position();
}

void SimulatedRope::onEnable() {
    readEnds();
    if (!simulation_) {
        simulation_.emplace(startPoint_, endPoint_, length_, settings_);
        // Keeps the length actually used, since 0 or less was replaced by the distance.
        length_ = simulation_->length();
        return;
    }
    simulation_->setAnchors(startPoint_, endPoint_);
    simulation_->reset();
}

// Relies on onEnable having run first, as simulation_ is used unchecked.
void SimulatedRope::lateUpdate() {
    readEnds();
    simulation_->setAnchors(startPoint_, endPoint_);
    simulation_->step(Time::deltaTime());
}

void SimulatedRope::visitRefs(RefVisitor& visitor) {
    visitor(startTransform_);
    visitor(endTransform_);
}

}  // namespace rf
