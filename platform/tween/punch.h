#pragma once
// The shape of a punch: the offset from the start value at progress u (0..1) of the punch.
//   offset(u) = punch * a(u) * w(u)
//   w(u) = sin(2 pi c u) with c = max(vibrato, 0.5) oscillations over the duration
//   a(u) = min(1, (1 - u) / (1 - u1)), u1 = 1 / (4 c) the first crest
// The value swings out to exactly the punch vector at the first crest, then oscillates with an
// amplitude that falls linearly to zero and ends exactly on the start. A vibrato of 0 is a
// single swing out and back. Swings past the start (w < 0) are scaled by `elasticity` (0..1):
// 0 never crosses the start, 1 swings as far back as forward.
#include "platform/core/math.h"

namespace rf {

Vec3 punchOffset(const Vec3& punch, float u, float vibrato, float elasticity);

}  // namespace rf
