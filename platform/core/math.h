#pragma once
// Vector, rotation and matrix types of the whole game. Euler angles are degrees, applied z, then
// x, then y; a look rotation uses +y as up.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rf {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;

Quat quatFromEuler(const Vec3& degrees);
Vec3 eulerFromQuat(const Quat& q);
Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
Quat angleAxis(float degrees, const Vec3& axis);
Quat nlerp(const Quat& a, const Quat& b, float t);
Quat slerp(const Quat& a, const Quat& b, float t);
float lerp(float a, float b, float t);
float clamp01(float v);
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
Mat4 composeTrs(const Vec3& position, const Quat& rotation, const Vec3& scale);

}  // namespace rf
