#pragma once
// A body the physics step moves. A kinematic body goes where movePosition/moveRotation send it
// at the next step and is pushed by nothing; a dynamic body falls under gravity, takes forces,
// slows by its drag and follows its joints. Bodies do not collide with colliders: the game
// only needs them for triggers, the hinge and the swinging load under the climber.
#include <cstdint>
#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace rf {

enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(std::uint32_t(a) | std::uint32_t(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return RigidbodyConstraints(std::uint32_t(a) & std::uint32_t(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return RigidbodyConstraints(~std::uint32_t(a) & std::uint32_t(RigidbodyConstraints::FreezeAll));
}
constexpr bool hasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (std::uint32_t(set) & std::uint32_t(flags)) != 0;
}

class PhysicsWorld;

class Rigidbody : public ComponentImpl<Rigidbody> {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);

    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic) { isKinematic_ = kinematic; }
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use) { useGravity_ = use; }
    float mass() const { return mass_; }
    // Masses at or below zero, and non-numbers, are ignored: a body always has some mass.
    void setMass(float mass);
    float drag() const { return drag_; }
    void setDrag(float drag) { drag_ = drag > 0 ? drag : 0; }
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag) { angularDrag_ = drag > 0 ? drag : 0; }
    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints c) { constraints_ = c; }

    // World units per second; radians per second about world axes.
    const Vec3& velocity() const { return velocity_; }
    void setVelocity(const Vec3& v) { velocity_ = v; }
    const Vec3& angularVelocity() const { return angularVelocity_; }
    void setAngularVelocity(const Vec3& w) { angularVelocity_ = w; }

    // The body's pose is its object's world pose.
    Vec3 position() const;
    Quat rotation() const;
    // Moves the body there during the next physics step (a kinematic body also gets the
    // velocity that movement implies).
    void movePosition(const Vec3& target) { targetPosition_ = target; }
    void moveRotation(const Quat& target) { targetRotation_ = target; }
    // Added over the next physics step, then cleared.
    void addForce(const Vec3& force) { force_ += force; }
    void addTorque(const Vec3& torque) { torque_ += torque; }

    void onActivated() override;
    void onDeactivated() override;

private:
    friend class PhysicsWorld;
    friend class BodySolver;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vec3 velocity_{0.0f};
    Vec3 angularVelocity_{0.0f};
    std::optional<Vec3> targetPosition_;
    std::optional<Quat> targetRotation_;
    Vec3 force_{0.0f};
    Vec3 torque_{0.0f};
    PhysicsWorld* world_ = nullptr;
};

}  // namespace rf
