#pragma once
// Pushes the Rigidbody on the same object with a steady force and torque every physics step
// while enabled. The relative ones are in the body's own space.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace rf {

class ConstantForce : public ComponentImpl<ConstantForce> {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    const Vec3& force() const { return force_; }
    void setForce(const Vec3& f) { force_ = f; }
    const Vec3& relativeForce() const { return relativeForce_; }
    void setRelativeForce(const Vec3& f) { relativeForce_ = f; }
    const Vec3& torque() const { return torque_; }
    void setTorque(const Vec3& t) { torque_ = t; }
    const Vec3& relativeTorque() const { return relativeTorque_; }
    void setRelativeTorque(const Vec3& t) { relativeTorque_ = t; }

private:
    bool enabled_ = true;
    Vec3 force_{0.0f};
    Vec3 relativeForce_{0.0f};
    Vec3 torque_{0.0f};
    Vec3 relativeTorque_{0.0f};
};

}  // namespace rf
