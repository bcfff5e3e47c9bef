/*
 * Bends a chain of transforms towards a target after the frame's updates: it reads the joints'
 * positions, lets solveFabrik move those points, then turns each bone to match. The chain is
 * collected anew for each solve, while the rotations to restore are those saved on enabling.
 */
#include "platform/anim/fabrik_chain.h"

#include <algorithm>
#include <glm/gtx/quaternion.hpp>

namespace rf {

// Climbs at most chainLength_ parents and stops early at the top of the hierarchy. A length of 2
// gives up to three joints, hence two bones.
std::vector<Transform*> FabrikChain::chain() const {
    std::vector<Transform*> joints{&transform()};
    for (int i = 0; i < chainLength_ && joints.back()->parent(); ++i)
        joints.push_back(joints.back()->parent());
    std::reverse(joints.begin(), joints.end());
    return joints;
}

void FabrikChain::onEnable() {
    savedJoints_.clear();
    savedRotations_.clear();
    for (Transform* t : chain()) {
        savedJoints_.emplace_back(t);
        savedRotations_.push_back(t->localRotation());
    }
}

void FabrikChain::onDisable() {
    // The two saved lists run in parallel; a joint whose reference no longer resolves is skipped.
    for (std::size_t i = 0; i < savedJoints_.size(); ++i)
        if (Transform* t = savedJoints_[i].get()) t->setLocalRotation(savedRotations_[i]);
}

void FabrikChain::lateUpdate() {
    Transform* target = target_.get();
    if (!target) return;
    const std::vector<Transform*> joints = chain();
    if (joints.size() < 2) return;
    std::vector<Vec3> points;
    points.reserve(joints.size());
    for (Transform* t : joints) points.push_back(t->position());
    const Transform* pole = pole_.get();
    const Vec3 polePoint = pole ? pole->position() : Vec3(0);
    lastResult_ = solveFabrik(points, target->position(), settings_, pole ? &polePoint : nullptr);
    // Turn each bone, root first, from where its child is now to where the solve put it; the
    // turn carries the rest of the chain along.
    for (std::size_t i = 0; i + 1 < joints.size(); ++i) {
        // Positions are read afresh for each bone because the turns before it have already moved
        // both of its ends.
        const Vec3 now = joints[i + 1]->position() - joints[i]->position();
        const Vec3 wanted = points[i + 1] - points[i];
        if (glm::length(now) < 1e-6f || glm::length(wanted) < 1e-6f) continue;
        const Quat turn = glm::rotation(glm::normalize(now), glm::normalize(wanted));
        // The turn is built from world directions, so it multiplies from the left; normalizing
        // keeps rounding errors from piling up over frames.
        joints[i]->setRotation(glm::normalize(turn * joints[i]->rotation()));
    }
}

void FabrikChain::visitRefs(RefVisitor& visitor) {
    visitor(target_);
    visitor(pole_);
    visitor(savedJoints_);
}

}  // namespace rf
