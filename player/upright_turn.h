#pragma once
// Turns of the miner's model that never tip him over sideways on the way. To stand upright
// with a new heading, the heading turns the whole time; the lean (the tilt forward or back and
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

// The local rotation at share `k` (0 to 1) of the turn from the Euler angles `from` to `to`
// (degrees), each angle evenly and the short way round. From a heading alone into a lean with
// none, such as the jump onto the wall, his right stays level the whole way; the shortest way
// rolled him 12 degrees onto his side in the air when he came from the side.
Quat angleTurnAt(const Vec3& from, const Vec3& to, float k);

// Tweens `model`'s local rotation along that turn over `duration`, from where it stands now;
// the tween's target is `model`.
Tween turnByAngles(Transform& model, const Vec3& toDegrees, float duration);

}  // namespace rf
