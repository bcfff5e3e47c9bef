#pragma once
// Hinges the Rigidbody on the same object to a connected body, or to a point in the world
// when there is none: the anchor (in this object's space) stays on the connected anchor (in
// the connected body's space, or world space), and the body turns only about `axis` (in this
// object's space), within [min, max] degrees when limits are used. The angle counts from the
// pose in which the hinge first takes part (and again after its settings change). A hinge on
// an object without a Rigidbody holds nothing; such a spare can keep settings for later.
//
// The settings are one value, so a hinge can be taken away and put back exactly as it was:
//     HingeSettings kept = hinge.settings();  scene.destroy(hinge);
//     ... later: object.addComponent<HingeJoint>().setSettings(kept);
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace rf {

class PhysicsWorld;
class Rigidbody;

struct JointLimits {
    float min = 0.0f;  // degrees
    float max = 0.0f;
    bool operator==(const JointLimits&) const = default;
};

// Where the hinge's angle counts from: the axis and a reference direction square to it in
// the connected body's space (world space without one), and the reference in the body's own.
struct HingeRest {
    bool taken = false;
    Vec3 axis{1.0f, 0.0f, 0.0f};
    Vec3 reference{0.0f, 1.0f, 0.0f};
    Vec3 localReference{0.0f, 1.0f, 0.0f};
};

struct HingeSettings {
    Ref<Rigidbody> connectedBody;
    Vec3 anchor{0.0f};
    Vec3 connectedAnchor{0.0f};
    Vec3 axis{1.0f, 0.0f, 0.0f};
    JointLimits limits;
    bool useLimits = false;
    bool operator==(const HingeSettings&) const = default;
};

class HingeJoint : public ComponentImpl<HingeJoint> {
public:
    HingeJoint() = default;
    HingeJoint(const HingeJoint& other) : ComponentImpl<HingeJoint>(other), s_(other.s_) {}

    const HingeSettings& settings() const { return s_; }
    void setSettings(const HingeSettings& s);

    Rigidbody* connectedBody() const { return s_.connectedBody.get(); }
    void setConnectedBody(Rigidbody* body);
    const Vec3& anchor() const { return s_.anchor; }
    void setAnchor(const Vec3& a) { s_.anchor = a; }
    const Vec3& connectedAnchor() const { return s_.connectedAnchor; }
    void setConnectedAnchor(const Vec3& a) { s_.connectedAnchor = a; }
    const Vec3& axis() const { return s_.axis; }
    void setAxis(const Vec3& axis);
    const JointLimits& limits() const { return s_.limits; }
    void setLimits(const JointLimits& l) { s_.limits = l; }
    bool useLimits() const { return s_.useLimits; }
    void setUseLimits(bool use) { s_.useLimits = use; }

    // Degrees about the axis, measured at the last physics step.
    float angle() const { return angle_; }

    void visitRefs(RefVisitor& visit) override { visit(s_.connectedBody); }
    void onActivated() override;
    void onDeactivated() override;

private:
    friend class PhysicsWorld;
    friend class BodySolver;
    HingeSettings s_;
    HingeRest rest_;  // taken when the hinge first takes part
    float angle_ = 0.0f;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace rf
