/*
 * Carries activation from objects to their components. A component takes part only while its
 * object and all the ancestors have their flags set, so setActive compares that state before and
 * after a change and tells the scene about each affected component. attach does the same for a
 * component added to an object that is already active.
 */
#include "platform/core/game_object.h"

#include "platform/core/scene.h"

namespace rf {

Transform& Component::transform() const {
    return owner_->transform();
}

GameObject::GameObject(std::string name, Scene& scene)
    : name_(std::move(name)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Has to be read before the flag changes, as propagateActivation compares the two states.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    propagateActivation(wasActive);
}

namespace {
// This object whatever its own flag, then the children that are active themselves: exactly the
// objects whose activeInHierarchy changes with this object's.
template <class F>
void forAffected(GameObject& o, F& f) {
    f(o);
    for (Transform* c : o.transform().children())
        if (c->gameObject().activeSelf()) forAffected(c->gameObject(), f);
}
}  // namespace

void GameObject::propagateActivation(bool wasActive) {
    const bool nowActive = activeInHierarchy();
    // Switching on a child of an inactive parent ends here, since its state in the hierarchy stays
    // inactive.
    if (nowActive == wasActive || isDestroyPending()) return;
    auto deliver = [&](GameObject& o) {
        for (auto& c : o.components_) {
            if (nowActive)
                scene_->componentActivated(*c);
            else
                scene_->componentDeactivated(*c);
        }
    };
    forAffected(*this, deliver);
}

void GameObject::attach(std::unique_ptr<Component> component) {
    // Set before the scene hears of the component, because gameObject() dereferences it.
    component->owner_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    if (activeInHierarchy()) scene_->componentActivated(c);
}

}  // namespace rf
