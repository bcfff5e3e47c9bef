/*
 * Turns each request into one record for the TweenEngine singleton and wraps what comes back in a
 * Tween or Sequence handle. Transform tweens pass a kind, the target's address and an end value
 * packed into a Vec4. Value tweens pass a ValueAccess object instead, through which the value is
 * read and written. Nothing is animated here, and no start value is read.
 */
#include "platform/tween/tweens.h"

#include <memory>

#include "platform/core/transform.h"
#include "platform/tween/tween_engine.h"

namespace rf::tween {

namespace {

// The record holds the address of `t`, not a copy of it. `axis` is left at 0 by the callers that
// tween a whole vector or rotation.
Tween transformTween(TweenKind kind, Transform& t, const Vec4& end, float duration,
                     std::uint8_t axis = 0) {
    return Tween(TweenEngine::get().create({kind, &t, end, duration, axis}));
}

// The target coordinate travels in x whichever axis is meant: moveY to 5 gives the end value (5,
// 0, 0, 0) with axis 1.
Tween axisTween(TweenKind kind, Transform& t, std::uint8_t axis, float to, float duration) {
    return transformTween(kind, t, Vec4(to, 0, 0, 0), duration, axis);
}

Vec4 quatVec(const Quat& q) {
    return Vec4(q.x, q.y, q.z, q.w);
}

// The Vec4 here holds the size of the swing, not a place to end at. The 0 after the duration fills
// the axis slot, so that vibrato and elasticity land in the fields behind it.
Tween punch(TweenKind kind, Transform& t, const Vec3& punch, float duration, int vibrato,
            float elasticity) {
    return Tween(TweenEngine::get().create(
        {kind, &t, Vec4(punch, 0), duration, 0, float(vibrato), elasticity}));
}

}  // namespace

Tween move(Transform& t, const Vec3& to, float duration) {
    return transformTween(TweenKind::Move, t, Vec4(to, 0), duration);
}
Tween moveLocal(Transform& t, const Vec3& to, float duration) {
    return transformTween(TweenKind::MoveLocal, t, Vec4(to, 0), duration);
}
Tween moveX(Transform& t, float to, float duration) {
    return axisTween(TweenKind::MoveAxis, t, 0, to, duration);
}
Tween moveY(Transform& t, float to, float duration) {
    return axisTween(TweenKind::MoveAxis, t, 1, to, duration);
}
Tween moveZ(Transform& t, float to, float duration) {
    return axisTween(TweenKind::MoveAxis, t, 2, to, duration);
}
Tween moveLocalX(Transform& t, float to, float duration) {
    return axisTween(TweenKind::MoveLocalAxis, t, 0, to, duration);
}
Tween moveLocalY(Transform& t, float to, float duration) {
    return axisTween(TweenKind::MoveLocalAxis, t, 1, to, duration);
}
Tween moveLocalZ(Transform& t, float to, float duration) {
    return axisTween(TweenKind::MoveLocalAxis, t, 2, to, duration);
}

Tween rotate(Transform& t, const Quat& to, float duration) {
    // Normalizing lets callers pass a quaternion of any nonzero length; the Euler overload comes
    // through here too.
    return transformTween(TweenKind::Rotate, t, quatVec(glm::normalize(to)), duration);
}
Tween rotate(Transform& t, const Vec3& eulerDegrees, float duration) {
    return rotate(t, quatFromEuler(eulerDegrees), duration);
}
Tween rotateLocal(Transform& t, const Quat& to, float duration) {
    return transformTween(TweenKind::RotateLocal, t, quatVec(glm::normalize(to)), duration);
}
Tween rotateLocal(Transform& t, const Vec3& eulerDegrees, float duration) {
    return rotateLocal(t, quatFromEuler(eulerDegrees), duration);
}

Tween scale(Transform& t, const Vec3& to, float duration) {
    return transformTween(TweenKind::Scale, t, Vec4(to, 0), duration);
}

Tween punchScale(Transform& t, const Vec3& p, float duration, int vibrato, float elasticity) {
    return punch(TweenKind::PunchScale, t, p, duration, vibrato, elasticity);
}
Tween punchPosition(Transform& t, const Vec3& p, float duration, int vibrato, float elasticity) {
    return punch(TweenKind::PunchPosition, t, p, duration, vibrato, elasticity);
}

// std::type_identity_t keeps the two functions out of deduction, so lambdas convert to
// std::function and `to` alone picks T: 5 picks int, 5.0f picks float.
template <Tweenable T>
Tween value(std::type_identity_t<std::function<T()>> getter,
            std::type_identity_t<std::function<void(T)>> setter, T to, float duration) {
    return Tween(TweenEngine::get().create(
        TweenKind::Value, std::make_unique<FunctionAccess<T>>(std::move(getter), std::move(setter)),
        toVec4(to), duration));
}

// The template bodies live in this source file, so other files can link only the types listed
// here. A new type needs a line here and an extern template in the header.
template Tween value<float>(std::function<float()>, std::function<void(float)>, float, float);
template Tween value<int>(std::function<int()>, std::function<void(int)>, int, float);
template Tween value<Vec3>(std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float);
template Tween value<Color>(std::function<Color()>, std::function<void(Color)>, Color, float);

// `from` and `to` both take part in deduction, so they must have the same type: 0 with 1.0f does
// not compile. `from` becomes the access object's current value, which is what a read returns
// until the first write.
template <Tweenable T>
Tween value(T from, T to, float duration, std::type_identity_t<std::function<void(T)>> onValue) {
    return Tween(TweenEngine::get().create(
        TweenKind::Value, std::make_unique<CallbackAccess<T>>(from, std::move(onValue)), toVec4(to),
        duration));
}

template Tween value<float>(float, float, float, std::function<void(float)>);
template Tween value<int>(int, int, float, std::function<void(int)>);
template Tween value<Vec3>(Vec3, Vec3, float, std::function<void(Vec3)>);
template Tween value<Color>(Color, Color, float, std::function<void(Color)>);

Tween color(std::function<Color()> getter, std::function<void(Color)> setter, const Color& to,
            float duration) {
    return value<Color>(std::move(getter), std::move(setter), to, duration);
}

// Only w of the end value means anything; the zeros are fillers, not a fade to black. The getter
// and setter still carry whole colours.
Tween fade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha,
           float duration) {
    return Tween(TweenEngine::get().create(
        TweenKind::Fade,
        std::make_unique<FunctionAccess<Color>>(std::move(getter), std::move(setter)),
        Vec4(0, 0, 0, alpha), duration));
}

Sequence sequence() {
    return Sequence(TweenEngine::get().createSequence());
}

void killAll(const Object& target) {
    TweenEngine::get().killAll(target);
}

}  // namespace rf::tween
