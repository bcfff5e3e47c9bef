#pragma once
// Components live on a GameObject, which owns them. A component lists the references it holds to
// other objects in visitRefs(), so that a copied hierarchy can point them at its own objects.
#include <memory>
#include <vector>

#include "platform/core/object.h"

namespace rf {

class GameObject;
class Transform;

class RefVisitor {
public:
    virtual ~RefVisitor() = default;
    virtual void visit(ObjectId& id) = 0;

    template <class T>
    void operator()(Ref<T>& ref) {
        ObjectId id = ref.id();
        visit(id);
        ref.setId(id);
    }
    template <class T>
    void operator()(std::vector<Ref<T>>& refs) {
        for (auto& r : refs) (*this)(r);
    }
};

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    // A copy of this component with all its fields, not yet attached to any object.
    virtual std::unique_ptr<Component> clone() const = 0;
    virtual void visitRefs(RefVisitor&) {}

    // Called when the component starts or stops taking part in its live scene: its object
    // became active in the hierarchy (or was created active), or stopped being so, or is being
    // destroyed. Engine services (colliders, renderers) register and unregister here.
    virtual void onActivated() {}
    virtual void onDeactivated() {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
};

// Gives a component its clone() from its copy constructor.
template <class Derived, class Base = Component>
class ComponentImpl : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace rf
