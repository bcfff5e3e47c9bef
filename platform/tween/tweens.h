#pragma once
// The tweens game code starts, one call each. Every call returns a handle for chaining:
//     tween::moveY(transform(), 5.0f, 0.5f).setEase(Ease::OutQuint).onComplete([this] { land(); });
//     tween::sequence().appendInterval(0.3f).onComplete([this] { jump(); }).setTarget(*this);
// Start values are read when a tween begins (after its delay), so a tween started now takes
// up from wherever earlier tweens leave the value. Tweens of a transform belong to it
// (killAll(transform) stops them); getter/setter tweens belong to nothing unless setTarget()
// names the object whose fields they touch, which then also stops them when it is destroyed.
#include <functional>
#include <type_traits>

#include "platform/core/color.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/tween/tween.h"
#include "platform/tween/value_access.h"

namespace rf {

class Transform;

namespace tween {

Tween move(Transform& t, const Vec3& to, float duration);
Tween moveLocal(Transform& t, const Vec3& to, float duration);
// One axis; the other two stay free for other code to change while it runs.
Tween moveX(Transform& t, float to, float duration);
Tween moveY(Transform& t, float to, float duration);
Tween moveZ(Transform& t, float to, float duration);
Tween moveLocalX(Transform& t, float to, float duration);
Tween moveLocalY(Transform& t, float to, float duration);
Tween moveLocalZ(Transform& t, float to, float duration);

// Rotations turn the shortest way; Euler targets are degrees, applied z, then x, then y.
Tween rotate(Transform& t, const Quat& to, float duration);
Tween rotate(Transform& t, const Vec3& eulerDegrees, float duration);
Tween rotateLocal(Transform& t, const Quat& to, float duration);
Tween rotateLocal(Transform& t, const Vec3& eulerDegrees, float duration);

Tween scale(Transform& t, const Vec3& to, float duration);

// Swings the local scale (position) by `punch` and back to where it started; see punch.h.
// Punches are not eased unless setEase() asks for it.
Tween punchScale(Transform& t, const Vec3& punch, float duration, int vibrato = 10,
                 float elasticity = 1.0f);
Tween punchPosition(Transform& t, const Vec3& punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);

// A float, int, Vec3 or Color through a getter and a setter; T comes from `to`.
template <Tweenable T>
Tween value(std::type_identity_t<std::function<T()>> getter,
            std::type_identity_t<std::function<void(T)>> setter, T to, float duration);
// A value from `from` to `to` that only the tween holds; every step passes it to `onValue`
// (a brightness applied to a material, say).
template <Tweenable T>
Tween value(T from, T to, float duration, std::type_identity_t<std::function<void(T)>> onValue);
Tween color(std::function<Color()> getter, std::function<void(Color)> setter, const Color& to,
            float duration);
// Only the alpha; red, green and blue are read fresh each update and left as they are.
Tween fade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha,
           float duration);

Sequence sequence();

// Stops every tween and sequence of `target` without completing them.
void killAll(const Object& target);

extern template Tween value<float>(std::function<float()>, std::function<void(float)>, float,
                                   float);
extern template Tween value<int>(std::function<int()>, std::function<void(int)>, int, float);
extern template Tween value<Vec3>(std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float);
extern template Tween value<Color>(std::function<Color()>, std::function<void(Color)>, Color,
                                   float);
extern template Tween value<float>(float, float, float, std::function<void(float)>);
extern template Tween value<int>(int, int, float, std::function<void(int)>);
extern template Tween value<Vec3>(Vec3, Vec3, float, std::function<void(Vec3)>);
extern template Tween value<Color>(Color, Color, float, std::function<void(Color)>);

}  // namespace tween
}  // namespace rf
