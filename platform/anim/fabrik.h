#pragma once
// FABRIK (forward and backward reaching inverse kinematics) over a chain of joint positions.
// joints[0] is the root and stays where it is; joints.back() is the end effector. The segment
// lengths are those of the chain as passed in and are kept exactly: each pass only slides
// joints along the lines between neighbours. A target out of reach straightens the chain
// towards it. With a pole, each inner joint is then swung about the line through its two
// neighbours to the side of the pole, which decides where an elbow or knee points without
// moving the end.
#include <span>

#include "platform/core/math.h"

namespace rf {

struct FabrikSettings {
    int iterations = 10;      // at most this many backward-forward passes
    float tolerance = 1e-3f;  // the end counts as there within this distance of the target
};

struct FabrikResult {
    int iterations = 0;  // passes run
    float distance = 0;  // from the end effector to the target afterwards
    bool reached = false;
};

FabrikResult solveFabrik(std::span<Vec3> joints, const Vec3& target,
                         const FabrikSettings& settings = {}, const Vec3* pole = nullptr);

}  // namespace rf
