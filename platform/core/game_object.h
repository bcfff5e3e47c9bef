/*
 * Component lookups use dynamic_cast, so asking for a base class or an interface also finds the
 * types derived from it, in the order the components were added. Searches downwards share
 * forEachInHierarchy, and searches upwards follow the transform's parents. Components enter
 * through addComponent, which passes ownership to attach. Objects can be neither copied nor moved,
 * which keeps the back pointers in their components and transform valid.
 */
#pragma once
// A scene object: a name, a tag, a layer, a transform and the components it owns. Its scene
// owns it. Templates are GameObjects too, kept in a scene that never runs.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace rf {

class Scene;

class GameObject : public Object {
public:
    GameObject(std::string name, Scene& scene);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    // This object's own flag alone: it can be true while an inactive ancestor keeps the object
    // inactive in the hierarchy.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        // The owner is not set until attach runs, so T's constructor must not call gameObject() or
        // transform(). On an active object the scene has been told of the component before the
        // caller gets the reference.
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        // The null result covers both an object without components and one where none matches.
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first, this object first, children in order.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        // The walk does not stop at a match; the test on found keeps the first one and skips the
        // later lookups.
        T* found = nullptr;
        forEachInHierarchy(includeInactive, [&](const GameObject& o) {
            if (!found) found = o.getComponent<T>();
        });
        return found;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        forEachInHierarchy(includeInactive, [&](const GameObject& o) {
            for (T* t : o.getComponents<T>()) out.push_back(t);
        });
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        // Starts with this object itself and ignores the active flags on the way up.
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class F>
    void forEachInHierarchy(bool includeInactive, F&& f) const {
        // An inactive object hides its whole subtree, even children whose own flags are set.
        // Ancestors of the starting object are not checked, so a walk begun below an inactive
        // parent still visits the active objects there.
        if (!includeInactive && !activeSelf_) return;
        f(*this);
        // f is passed on as an lvalue, so one functor serves the whole walk and keeps its state
        // between objects.
        for (Transform* c : transform_.children())
            c->gameObject().forEachInHierarchy(includeInactive, f);
    }

private:
    friend class Scene;
    friend class Transform;
    void attach(std::unique_ptr<Component> component);
    void propagateActivation(bool wasActive);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::size_t sceneIndex_ = 0;  // position in the scene's object list
};

}  // namespace rf
