/*
 * Works out the model's local rotation at each share of a turn and plays it as a tween. Both tween
 * starters read the model's Euler angles once, when called, and hand turnAlong a function from
 * share to rotation built on one of the two pose functions. Angles are interpolated one by one in
 * degrees and become a quaternion only at the end.
 */
#include "player/upright_turn.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

#include "platform/core/transform.h"
#include "platform/tween/tweens.h"

namespace rf {

namespace {

// The way from `from` to `to` degrees, the short way round: -180 to 180.
float shortWay(float from, float to) {
    // fmod keeps the sign of its first argument, so d lies strictly between -360 and 360 and one
    // correction is enough: from 350 to 10 gives -340, then 20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

// Tweens `model`'s local rotation through `at(k)` as k goes from 0 to 1 over `duration`.
Tween turnAlong(Transform& model, float duration, std::function<Quat(float)> at) {
    // Both lambdas outlive this call, so the progress they share lives on the heap.
    auto share = std::make_shared<float>(0.0f);
    Ref<Transform> target(&model);
    return tween::value<float>([share] { return *share; },
                               [share, target, at = std::move(at)](float k) {
                                   *share = k;
                                   // The model may be destroyed while the tween is still running.
                                   if (Transform* t = target.get()) t->setLocalRotation(at(k));
                               },
                               1.0f, duration)
        .setTarget(model);
}

}  // namespace

Quat uprightTurnAt(const Vec3& from, float yawDegrees, float k) {
    const float turn = clamp01(k);
    // At k = 0.25 half the lean is gone, at 0.5 all of it, while the heading is only halfway.
    const float straighten = std::min(turn * 2.0f, 1.0f);
    return quatFromEuler(Vec3(from.x + shortWay(from.x, 0.0f) * straighten,
                              from.y + shortWay(from.y, yawDegrees) * turn,
                              from.z + shortWay(from.z, 0.0f) * straighten));
}

Quat angleTurnAt(const Vec3& from, const Vec3& to, float k) {
    const float turn = clamp01(k);
    return quatFromEuler(
        from + Vec3(shortWay(from.x, to.x), shortWay(from.y, to.y), shortWay(from.z, to.z)) * turn);
}

Tween turnUpright(Transform& model, float yawDegrees, float duration) {
    const Vec3 from = model.localEulerAngles();
    return turnAlong(model, duration,
                     [from, yawDegrees](float k) { return uprightTurnAt(from, yawDegrees, k); });
}

Tween turnByAngles(Transform& model, const Vec3& toDegrees, float duration) {
    const Vec3 from = model.localEulerAngles();
    return turnAlong(model, duration,
                     [from, toDegrees](float k) { return angleTurnAt(from, toDegrees, k); });
}

}  // namespace rf
