#pragma once
// What the hanging tray, the climbing rope and the camera read from the character. The player
// implements it; so that these run in a scene without the player's code (the tests, a level
// being assembled), they hold it as this interface. The implementation must be a component on
// the character's object: its transform is the character's.
#include "platform/core/component.h"
#include "platform/core/scene.h"

namespace rf {

class IClimber {
public:
    virtual ~IClimber() = default;
    // Moving and not on the ground.
    virtual bool IsMovingOnWall() const = 0;
    // The vertical stick deflection, -1..1, positive upward.
    virtual float GetVInput() const = 0;
    // How hard the stick is pushed: the larger absolute axis value, 0..1.
    virtual float GetCurrentMoveVector() const = 0;
};

// A climber kept between frames: the component is held by ID, so a destroyed character reads
// as none instead of a dangling pointer.
class ClimberRef {
public:
    ClimberRef() = default;
    explicit ClimberRef(IClimber* climber) : component_(dynamic_cast<Component*>(climber)) {}

    IClimber* get() const { return dynamic_cast<IClimber*>(component_.get()); }
    Transform* transform() const {
        Component* c = component_.get();
        return c ? &c->transform() : nullptr;
    }
    void visit(RefVisitor& v) { v(component_); }

private:
    Ref<Component> component_;
};

inline IClimber* findClimber(const Scene& scene) {
    return scene.findComponent<IClimber>(true);
}

}  // namespace rf
