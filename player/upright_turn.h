#pragma once
// A turn of the miner's model to stand upright with a new heading, that never tips him over
// sideways on the way. The heading turns the whole time; the lean (the tilt forward or back and
// to the side) is gone halfway through, so that he has straightened up while he still turns.
// A plain rotation tween goes the shortest way through the rotations instead: from the climbing
// pose (leaning 62 degrees into the face) to the about-turn that faces the camera that way passes
// through poses rolled 30 degrees onto his side, and he came down off the wall in a sprawl.
#include "platform/core/math.h"
#include "platform/tween/tween.h"

namespace rf {

class Transform;

// The local rotation at share `k` (0 to 1) of the turn from the Euler angles `from` (degrees)
// to upright with heading `yawDegrees`. Each angle goes the short way round.
Quat uprightTurnAt(const Vec3& from, float yawDegrees, float k);

// Tweens `model`'s local rotation along that turn over `duration`, from where it stands now.
// The tween's target is `model`, so killing its tweens stops the turn.
Tween turnUpright(Transform& model, float yawDegrees, float duration);

}  // namespace rf
