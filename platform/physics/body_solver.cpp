#include "platform/physics/body_solver.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/constant_force.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"

namespace rf {

namespace {

struct SimBody {
    Rigidbody* body;
    bool dynamic;
    Vec3 x, xStart, xTarget;
    Quat q, qStart, qTarget;
    Vec3 xFree;  // where integration alone put the body in this substep
    Quat qFree;
    Vec3 v, w;  // linear and angular velocity
    Vec3 scale;
    Vec3 invMass;     // per world axis; 0 where frozen, and for a kinematic body
    Vec3 invInertia;  // likewise
    Vec3 force{0.0f};
    Vec3 torque{0.0f};
};

Vec3 freeAxes(RigidbodyConstraints c, RigidbodyConstraints fx, RigidbodyConstraints fy,
              RigidbodyConstraints fz) {
    return Vec3(hasAny(c, fx) ? 0.0f : 1.0f, hasAny(c, fy) ? 0.0f : 1.0f,
                hasAny(c, fz) ? 0.0f : 1.0f);
}

// One number for the body's resistance to turning: the mean of a solid box's three moments,
// the box being the union of the body's colliders (a unit box without any).
float inertiaOf(const Rigidbody& rb) {
    Vec3 size(1.0f);
    bool first = true;
    AxisBox box;
    for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>()) {
        const AxisBox b = c->bounds().aabb();
        box = first ? b : box.merged(b);
        first = false;
    }
    if (!first) size = box.hi - box.lo;
    return std::max(rb.mass() * glm::dot(size, size) / 18.0f, rb.mass() * 1e-4f);
}

Quat turned(const Quat& q, const Vec3& angle) {
    return glm::normalize(q + Quat(0.0f, angle.x, angle.y, angle.z) * q * 0.5f);
}

Vec3 angularVelocityBetween(const Quat& from, const Quat& to, float h) {
    Quat d = to * glm::inverse(from);
    if (d.w < 0.0f) d = -d;
    return Vec3(d.x, d.y, d.z) * (2.0f / h);
}

Vec3 perpendicular(const Vec3& axis) {
    const Vec3 other = std::abs(axis.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    return glm::normalize(glm::cross(axis, other));
}

float signedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    return std::atan2(glm::dot(axis, glm::cross(from, to)), glm::dot(from, to));
}

// One hinge between two of the step's bodies; `b` is null for a hinge to the world.
class JointSolver {
public:
    JointSolver(const HingeSettings& s, HingeRest& rest, SimBody& a, SimBody* b)
        : s_(s), rest_(rest), a_(a), b_(b) {}

    void takeRestIfNeeded() {
        if (rest_.taken) return;
        const Quat bInv = glm::inverse(bRotation());
        rest_.axis = glm::normalize(bInv * worldAxis());
        rest_.localReference = perpendicular(localAxis());
        rest_.reference = glm::normalize(bInv * (a_.q * rest_.localReference));
        rest_.taken = true;
    }

    // Returns the hinge angle in degrees after the corrections. The turning corrections move
    // the anchor, so each pass ends with the anchors.
    float solve() {
        for (int pass = 0; pass < BodySolver::kPasses; ++pass) {
            rotate(glm::cross(worldAxis(), bRotation() * rest_.axis));
            if (s_.useLimits) solveLimits();
            solvePosition();
        }
        // A large correction turns the body far from where the linear step assumed; a few
        // more rounds on the anchors alone take up what is left.
        for (int round = 0; round < 3; ++round) solvePosition();
        return glm::degrees(currentAngle());
    }

private:
    Vec3 localAxis() const {
        const float len = glm::length(s_.axis);
        return len > 1e-6f ? s_.axis / len : Vec3(1, 0, 0);
    }
    Vec3 worldAxis() const { return a_.q * localAxis(); }
    Quat bRotation() const { return b_ ? b_->q : Quat(1, 0, 0, 0); }

    float currentAngle() const {
        const Quat qb = bRotation();
        return signedAngle(qb * rest_.reference, a_.q * rest_.localReference, qb * rest_.axis);
    }

    static float linearWeight(const SimBody& s, const Vec3& r, const Vec3& n) {
        const Vec3 rn = glm::cross(r, n);
        return glm::dot(n, s.invMass * n) + glm::dot(rn, s.invInertia * rn);
    }
    static float angularWeight(const SimBody& s, const Vec3& u) {
        return glm::dot(u, s.invInertia * u);
    }

    // The anchors meet: one correction along the gap, shared by the inverse masses seen there.
    void solvePosition() {
        const Vec3 ra = a_.q * (a_.scale * s_.anchor);
        const Vec3 rb = b_ ? b_->q * (b_->scale * s_.connectedAnchor) : Vec3(0.0f);
        const Vec3 g = gap();
        const float c = glm::length(g);
        if (c < 1e-7f) return;
        const Vec3 n = g / c;
        const float w = linearWeight(a_, ra, n) + (b_ ? linearWeight(*b_, rb, n) : 0.0f);
        if (w <= 0.0f) return;
        const Vec3 p = n * (c / w);
        a_.x += a_.invMass * p;
        a_.q = turned(a_.q, a_.invInertia * glm::cross(ra, p));
        if (b_) {
            b_->x -= b_->invMass * p;
            b_->q = turned(b_->q, -(b_->invInertia * glm::cross(rb, p)));
        }
    }

    Vec3 gap() const {
        const Vec3 pa = a_.x + a_.q * (a_.scale * s_.anchor);
        const Vec3 pb = b_ ? b_->x + b_->q * (b_->scale * s_.connectedAnchor) : s_.connectedAnchor;
        return pb - pa;
    }

    // Turns body a by the rotation vector `angle` relative to b, shared by their inertias.
    // Each body turns about its own anchor, so the turn does not pull the anchors apart.
    void rotate(const Vec3& angle) {
        const float theta = glm::length(angle);
        if (theta < 1e-7f) return;
        const Vec3 u = angle / theta;
        const float wa = angularWeight(a_, u);
        const float wb = b_ ? angularWeight(*b_, u) : 0.0f;
        if (wa + wb <= 0.0f) return;
        // Frozen axes take no part: their inverse inertia is zero.
        const Vec3 p = u * (theta / (wa + wb));
        turnAbout(a_, a_.x + a_.q * (a_.scale * s_.anchor), a_.invInertia * p);
        if (b_)
            turnAbout(*b_, b_->x + b_->q * (b_->scale * s_.connectedAnchor), -(b_->invInertia * p));
    }

    static void turnAbout(SimBody& s, const Vec3& pivot, const Vec3& angle) {
        const float theta = glm::length(angle);
        if (theta < 1e-9f) return;
        const Quat r = glm::angleAxis(theta, angle / theta);
        s.q = glm::normalize(r * s.q);
        s.x += glm::sign(s.invMass) * (pivot + r * (s.x - pivot) - s.x);
    }

    void solveLimits() {
        const float lo = glm::radians(std::min(s_.limits.min, s_.limits.max));
        const float hi = glm::radians(std::max(s_.limits.min, s_.limits.max));
        const float angle = currentAngle();
        const float clamped = std::clamp(angle, lo, hi);
        if (clamped != angle) rotate(bRotation() * rest_.axis * (clamped - angle));
    }

    const HingeSettings& s_;
    HingeRest& rest_;
    SimBody& a_;
    SimBody* b_;
};

SimBody makeSimBody(Rigidbody& rb, const Vec3& velocity, const Vec3& angularVelocity,
                    const std::optional<Vec3>& targetPosition,
                    const std::optional<Quat>& targetRotation) {
    SimBody s;
    s.body = &rb;
    s.dynamic = !rb.isKinematic();
    const Transform& t = rb.transform();
    s.x = s.xStart = t.position();
    s.q = s.qStart = t.rotation();
    s.v = velocity;
    s.w = angularVelocity;
    s.scale = t.lossyScale();
    s.xTarget = targetPosition.value_or(s.x);
    s.qTarget = targetRotation ? glm::normalize(*targetRotation) : s.q;
    s.invMass = Vec3(0.0f);
    s.invInertia = Vec3(0.0f);
    if (s.dynamic) {
        // A dynamic body told where to go starts the step there.
        s.x = s.xStart = s.xTarget;
        s.q = s.qStart = s.qTarget;
        using C = RigidbodyConstraints;
        const RigidbodyConstraints c = rb.constraints();
        const Vec3 freeMove =
            freeAxes(c, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ);
        const Vec3 freeTurn =
            freeAxes(c, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ);
        s.invMass = freeMove / rb.mass();
        s.invInertia = freeTurn / inertiaOf(rb);
        s.v *= freeMove;
        s.w *= freeTurn;
    }
    return s;
}

void integrate(SimBody& s, float h, float f) {
    if (!s.dynamic) {
        s.x = glm::mix(s.xStart, s.xTarget, f);
        s.q = glm::slerp(s.qStart, s.qTarget, f);
        return;
    }
    s.v += s.invMass * s.force * h;
    s.w += s.invInertia * s.torque * h;
    s.x += s.v * h;
    s.q = turned(s.q, s.w * h);
    s.xFree = s.x;
    s.qFree = s.q;
}

// The hinges' corrections change the velocities by what they moved the body. Only the
// corrections count, so a free body keeps exactly the velocity it integrated.
void applyCorrections(SimBody& s, float h) {
    if (!s.dynamic) return;
    if (s.x != s.xFree) s.v += glm::sign(s.invMass) * (s.x - s.xFree) / h;
    if (s.q != s.qFree) s.w += glm::sign(s.invInertia) * angularVelocityBetween(s.qFree, s.q, h);
}

}  // namespace

void BodySolver::step(const std::vector<Rigidbody*>& bodies, const std::vector<HingeJoint*>& joints,
                      const Vec3& gravity, float dt) {
    if (!(dt > 0.0f) || bodies.empty()) return;
    std::vector<SimBody> sims;
    sims.reserve(bodies.size());
    std::unordered_map<const Rigidbody*, std::size_t> indexOf;
    for (Rigidbody* rb : bodies) {
        indexOf[rb] = sims.size();
        sims.push_back(makeSimBody(*rb, rb->velocity_, rb->angularVelocity_, rb->targetPosition_,
                                   rb->targetRotation_));
        SimBody& s = sims.back();
        if (!s.dynamic) continue;
        s.force = rb->force_ + (rb->useGravity() ? gravity * rb->mass() : Vec3(0.0f));
        s.torque = rb->torque_;
        for (ConstantForce* cf : rb->gameObject().getComponents<ConstantForce>()) {
            if (!cf->enabled()) continue;
            s.force += cf->force() + s.q * cf->relativeForce();
            s.torque += cf->torque() + s.q * cf->relativeTorque();
        }
    }

    std::vector<JointSolver> solvers;
    std::vector<HingeJoint*> solved;
    for (HingeJoint* j : joints) {
        auto a = indexOf.find(j->gameObject().getComponent<Rigidbody>());
        if (a == indexOf.end()) continue;
        SimBody* b = nullptr;
        if (j->settings().connectedBody.id() != 0) {
            // A hinge whose connected body is gone or inactive holds nothing.
            auto found = indexOf.find(j->connectedBody());
            if (found == indexOf.end()) continue;
            b = &sims[found->second];
        }
        solvers.emplace_back(j->s_, j->rest_, sims[a->second], b);
        solvers.back().takeRestIfNeeded();
        solved.push_back(j);
    }

    const float h = dt / float(kSubsteps);
    for (int sub = 1; sub <= kSubsteps; ++sub) {
        for (SimBody& s : sims) integrate(s, h, float(sub) / float(kSubsteps));
        for (std::size_t i = 0; i < solvers.size(); ++i) solved[i]->angle_ = solvers[i].solve();
        for (SimBody& s : sims) applyCorrections(s, h);
    }

    for (SimBody& s : sims) {
        Rigidbody& rb = *s.body;
        if (s.dynamic) {
            rb.velocity_ = s.v * std::max(0.0f, 1.0f - rb.drag() * dt);
            rb.angularVelocity_ = s.w * std::max(0.0f, 1.0f - rb.angularDrag() * dt);
        } else {
            rb.velocity_ = (s.xTarget - s.xStart) / dt;
            rb.angularVelocity_ = angularVelocityBetween(s.qStart, s.qTarget, dt);
        }
        Transform& t = rb.transform();
        if (s.x != s.xStart || rb.targetPosition_) t.setPosition(s.x);
        if (s.q != s.qStart || rb.targetRotation_) t.setRotation(s.q);
        rb.targetPosition_.reset();
        rb.targetRotation_.reset();
        rb.force_ = Vec3(0.0f);
        rb.torque_ = Vec3(0.0f);
    }
}

}  // namespace rf
