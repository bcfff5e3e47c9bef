#pragma once
// A collider gives its object a box in the physics world: for casts, overlap tests and
// triggers. Every shape answers with an axis-aligned box: its local bounds carried through the
// object's transform. A collider takes part while its object is active in a live scene.
#include "platform/core/component.h"
#include "platform/physics/bounds.h"

namespace rf {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool trigger) { isTrigger_ = trigger; }

    // The shape's box in the object's own space.
    virtual Bounds localBounds() const = 0;
    // The box in world space under the object's current transform.
    Bounds bounds() const;
    // The body this collider moves with: the first Rigidbody on its object or a parent.
    Rigidbody* attachedRigidbody() const;

    void onActivated() override;
    void onDeactivated() override;

protected:
    Collider() = default;
    // A copy starts unregistered; it joins its own scene's world when it becomes active.
    Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_) {}
    // Shapes call this when their size or centre changes, so queries see it at once.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    PhysicsWorld* world_ = nullptr;
    int entry_ = -1;
};

}  // namespace rf
