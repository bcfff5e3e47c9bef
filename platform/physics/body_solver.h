#pragma once
// Moves the bodies of one world through one physics step. Each step is cut into a few
// substeps; in each, kinematic bodies advance towards their targets, dynamic bodies integrate
// gravity and forces (semi-implicit Euler), then hinges pull their bodies back onto their
// anchors and axes by position corrections, which change the velocities by what they moved.
// Rotational inertia is one number per body, from the size of its colliders; a frozen axis has
// none to give, so neither forces nor hinges turn or move the body along it.
#include <vector>

#include "platform/core/math.h"

namespace rf {

class Rigidbody;
class HingeJoint;

class BodySolver {
public:
    static constexpr int kSubsteps = 8;
    static constexpr int kPasses = 2;  // hinge correction passes per substep
    static void step(const std::vector<Rigidbody*>& bodies, const std::vector<HingeJoint*>& joints,
                     const Vec3& gravity, float dt);
};

}  // namespace rf
