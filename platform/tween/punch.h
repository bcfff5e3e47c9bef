#pragma once
// The shape of a punch: the offset from the start value at progress u (0..1) of the punch.
//   offset(u) = punch * (1 - u) * w(u),   w(u) = sin(2 pi c u),   c = max(vibrato, 0.5)
// so the value swings towards the punch vector first, makes `vibrato` oscillations over the
// duration with an amplitude that falls linearly to zero, and ends exactly on the start. A
// vibrato of 0 is a single swing out and back. Swings past the start (w < 0) are scaled by
// `elasticity` (0..1): 0 never crosses the start, 1 swings as far back as forward.
#include "platform/core/math.h"

namespace rf {

Vec3 punchOffset(const Vec3& punch, float u, float vibrato, float elasticity);

}  // namespace rf
