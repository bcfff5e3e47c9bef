#include "player/upright_turn.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/transform.h"
#include "platform/tween/tweens.h"

namespace rf {

namespace {

// The way from `from` to `to` degrees, the short way round: -180 to 180.
float shortWay(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace

Quat uprightTurnAt(const Vec3& from, float yawDegrees, float k) {
    const float turn = clamp01(k);
    const float straighten = std::min(turn * 2.0f, 1.0f);
    return quatFromEuler(Vec3(from.x + shortWay(from.x, 0.0f) * straighten,
                              from.y + shortWay(from.y, yawDegrees) * turn,
                              from.z + shortWay(from.z, 0.0f) * straighten));
}

Tween turnUpright(Transform& model, float yawDegrees, float duration) {
    const Vec3 from = model.localEulerAngles();
    auto share = std::make_shared<float>(0.0f);
    Ref<Transform> target(&model);
    return tween::value<float>([share] { return *share; },
                               [share, target, from, yawDegrees](float k) {
                                   *share = k;
                                   if (Transform* t = target.get())
                                       t->setLocalRotation(uprightTurnAt(from, yawDegrees, k));
                               },
                               1.0f, duration)
        .setTarget(model);
}

}  // namespace rf
