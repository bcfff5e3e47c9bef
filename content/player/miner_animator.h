#pragma once
// The miner's animator controller. Three layers:
//   0 "wall"    hanging still, climbing (is_walking, at speed_mulitplayer), jumping, climbing
//               down (climb): the poses on the wall
//   1 "swing"   the arms and the upper body swinging the tool while is_idle is false; the
//               swing clip calls PlayerHitHandler.HandlePlayerHit at the moment of impact
//   2 "ground"  standing, running (is_running, at speed_mulitplayer), jumping and climbing down
//               on the ground; the player fades it out on the wall and back in on the ground
// Parts are named by their path below the model: "Hips", "Hips/Torso", "Hips/Torso/Head",
// "Hips/Torso/ArmL", "Hips/Torso/ArmR", "Hips/Torso/ArmR/ForeR", "Hips/LegL", "Hips/LegR".
#include <memory>

namespace rf {
class AnimatorController;
}

namespace rf::content {

// The clip time of the swing's impact, in seconds.
inline constexpr float kSwingImpact = 0.42f;

std::shared_ptr<const AnimatorController> minerAnimator();

}  // namespace rf::content
