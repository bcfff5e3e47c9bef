/*
 * Owns a scene's game objects and drives the life of their components. A behaviour is registered
 * on its first activation, gets awake() and onEnable(), waits in a pending list, and after being
 * merged into the ordered list gets start() and the frame calls. Destruction has two steps:
 * destroy() marks and queues IDs, then flushDestroyed() makes the closing calls and frees the
 * memory. The flags inScene_, awoken_, enabledCalled_ and started_ keep these calls from being
 * repeated, so new code paths should go through the same functions.
 */
#include "platform/core/scene.h"

#include <algorithm>
#include <typeindex>
#include <unordered_set>

#include "platform/core/behaviour.h"
#include "platform/core/execution_order.h"
#include "platform/core/log.h"

namespace rf {

namespace {
// The order value decides and the sequence number breaks ties: order -10 with sequence 7 runs
// before order 0 with sequence 2. Equal pairs give false, as the sorts and upper_bound require.
bool runsBefore(int orderA, std::uint64_t seqA, int orderB, std::uint64_t seqB) {
    return orderA != orderB ? orderA < orderB : seqA < seqB;
}
int orderOf(const Behaviour& b) {
    // typeid on a reference to a polymorphic object names its most derived class, so the order is
    // that of the concrete behaviour.
    return ExecutionOrder::of(std::type_index(typeid(b)));
}
}  // namespace

Scene::Scene(std::string name, int buildIndex, bool live)
    : name_(std::move(name)), buildIndex_(buildIndex), live_(live) {}

Scene::~Scene() {
    // From here componentActivated() does nothing, so a callback that switches an object on cannot
    // wake a behaviour in a dying scene; deactivation still goes through.
    tearingDown_ = true;
    // Everything leaves while the services are still there to unregister from.
    for (auto& o : objects_) {
        if (!o->activeInHierarchy()) continue;
        for (auto& c : o->components_) componentDeactivated(*c);
    }
    // A separate pass, so components of active objects have had their deactivation calls before
    // the first onDestroy() made here. A behaviour that was never awoken gets no onDestroy().
    for (auto& o : objects_) {
        for (auto& c : o->components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->awoken_) b->onDestroy();
            RoutineScheduler::get().stopAllOf(c->instanceId());
        }
    }
    // Children hold raw pointers to their parents: unlink before freeing in any order.
    for (auto& o : objects_) {
        o->transform_.parent_ = nullptr;
        o->transform_.children_.clear();
    }
    objects_.clear();
    services_.clear();
}

void Scene::adopt(std::unique_ptr<GameObject> object) {
    // Must equal the object's position in objects_: releaseObject() and moveToScene() use it to
    // find the owning pointer without a search.
    object->sceneIndex_ = objects_.size();
    object->scene_ = this;
    objects_.push_back(std::move(object));
}

GameObject& Scene::createObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(std::move(name), *this);
    GameObject& o = *owned;
    adopt(std::move(owned));
    if (parent) o.transform().setParent(parent, false);
    return o;
}

// Copies source and, recursively, its children without any creation calls. created receives a
// parent before its children, and idMap links the ID of each source object, transform and
// component to that of its copy. References inside the cloned components are not adjusted here;
// instantiate() does that once the map is complete.
GameObject& Scene::copyHierarchy(const GameObject& source, Transform* parent,
                                 std::unordered_map<ObjectId, ObjectId>& idMap,
                                 std::vector<GameObject*>& created) {
    auto owned = std::make_unique<GameObject>(source.name_, *this);
    GameObject& copy = *owned;
    adopt(std::move(owned));
    copy.tag_ = source.tag_;
    copy.layer_ = source.layer_;
    copy.activeSelf_ = source.activeSelf_;
    copy.transform_.localPosition_ = source.transform_.localPosition_;
    copy.transform_.localRotation_ = source.transform_.localRotation_;
    copy.transform_.localScale_ = source.transform_.localScale_;
    if (parent) {
        copy.transform_.parent_ = parent;
        parent->children_.push_back(&copy.transform_);
    }
    idMap[source.instanceId()] = copy.instanceId();
    idMap[source.transform_.instanceId()] = copy.transform_.instanceId();
    for (auto& c : source.components_) {
        std::unique_ptr<Component> cc = c->clone();
        cc->owner_ = &copy;
        idMap[c->instanceId()] = cc->instanceId();
        copy.components_.push_back(std::move(cc));
    }
    created.push_back(&copy);
    for (Transform* child : source.transform_.children_)
        copyHierarchy(child->gameObject(), &copy.transform_, idMap, created);
    return copy;
}

GameObject& Scene::instantiate(const GameObject& source, Transform* parent) {
    std::unordered_map<ObjectId, ObjectId> idMap;
    std::vector<GameObject*> created;
    // Copied without a parent and linked further down. Linked at once under source's own
    // transform, the copy would turn up in the loop over source's children and be copied again
    // without end.
    GameObject& root = copyHierarchy(source, nullptr, idMap, created);

    struct Remap : RefVisitor {
        std::unordered_map<ObjectId, ObjectId>* map;
        void visit(ObjectId& id) override {
            auto it = map->find(id);
            // An ID without an entry stays as it is, so a reference to something outside the
            // copied hierarchy keeps its target, while one to a copied child moves to that child's
            // copy.
            if (it != map->end()) id = it->second;
        }
    } remap;
    remap.map = &idMap;
    for (GameObject* o : created)
        for (auto& c : o->components_) c->visitRefs(remap);

    if (parent) {
        root.transform_.parent_ = parent;
        parent->children_.push_back(&root.transform_);
        root.transform_.markDirty();
    }
    // Creation calls once the copy is complete, so awake() sees its own remapped references.
    if (root.activeInHierarchy()) {
        auto deliver = [&](const GameObject& o) {
            for (auto& c : o.components_) componentActivated(*c);
        };
        root.forEachInHierarchy(false, deliver);
    }
    return root;
}

GameObject& Scene::instantiate(const GameObject& source, const Vec3& position, const Quat& rotation,
                               Transform* parent) {
    // Placed before the creation calls, so awake() already sees the final pose.
    const bool wasActive = source.activeSelf_;
    auto& src = const_cast<GameObject&>(source);
    // Switching the source off for a moment makes the copy start inactive, so the inner
    // instantiate() delivers no activation calls. setActive(true) below switches the copy on with
    // its pose in place; the copy of an inactive source stays inactive.
    src.activeSelf_ = false;
    GameObject& root = instantiate(source, parent);
    src.activeSelf_ = wasActive;
    root.transform_.setPosition(position);
    root.transform_.setRotation(rotation);
    if (wasActive) root.setActive(true);
    return root;
}

void Scene::destroy(GameObject& object) {
    if (object.isDestroyPending()) return;
    // Marks the whole subtree but queues just its root, whose removal takes the children along. A
    // later destroy() on a child object then returns at once.
    object.forEachInHierarchy(
        true, [](const GameObject& o) { markDestroyPending(const_cast<GameObject&>(o)); });
    destroyQueue_.push_back(object.instanceId());
}

void Scene::destroy(Component& component) {
    if (component.isDestroyPending()) return;
    markDestroyPending(component);
    destroyQueue_.push_back(component.instanceId());
}

void Scene::releaseObject(GameObject& object) {
    // Children go first, over a copy of the list, because each call erases its own entry from
    // children_.
    for (Transform* c : std::vector<Transform*>(object.transform_.children_))
        releaseObject(c->gameObject());
    if (Transform* p = object.transform_.parent_) {
        auto& s = p->children_;
        s.erase(std::find(s.begin(), s.end(), &object.transform_));
        object.transform_.parent_ = nullptr;
    }
    // Swaps with the last entry and pops, so nothing shifts: with four objects, removing index 1
    // puts the one from index 3 there and updates its sceneIndex_. The pop frees the object, so
    // the reference must not be used afterwards.
    const std::size_t index = object.sceneIndex_;
    if (index != objects_.size() - 1) {
        std::swap(objects_[index], objects_.back());
        objects_[index]->sceneIndex_ = index;
    }
    objects_.pop_back();
}

void Scene::flushDestroyed() {
    if (destroyQueue_.empty()) return;
    std::vector<ObjectId> queue;
    queue.swap(destroyQueue_);
    std::unordered_set<const Behaviour*> freed;
    for (ObjectId id : queue) {
        Object* found = findObject(id);
        // An ID can be dead by now: a component queued after its owner is freed along with that
        // owner, and its lookup finds nothing.
        if (!found) continue;
        if (auto* object = dynamic_cast<GameObject*>(found)) {
            if (&object->scene() != this) continue;
            if (object->activeInHierarchy()) {
                // The active part of the subtree is deactivated before onDestroy() is called on it
                // and before any of it is freed, so these callbacks can still reach their
                // neighbours.
                object->forEachInHierarchy(false, [&](const GameObject& o) {
                    for (auto& c : o.components_) componentDeactivated(*c);
                });
            }
            object->forEachInHierarchy(true, [&](const GameObject& o) {
                for (auto& c : o.components_) {
                    if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                        if (b->awoken_) b->onDestroy();
                        // Kept for comparing addresses once the memory is gone; these pointers
                        // must not be dereferenced after the release.
                        freed.insert(b);
                    }
                    RoutineScheduler::get().stopAllOf(c->instanceId());
                }
            });
            releaseObject(*object);
        } else if (auto* component = dynamic_cast<Component*>(found)) {
            GameObject& owner = component->gameObject();
            if (owner.activeInHierarchy()) componentDeactivated(*component);
            if (auto* b = dynamic_cast<Behaviour*>(component)) {
                if (b->awoken_) b->onDestroy();
                freed.insert(b);
            }
            RoutineScheduler::get().stopAllOf(component->instanceId());
            auto& list = owner.components_;
            list.erase(std::find_if(list.begin(), list.end(),
                                    [&](auto& c) { return c.get() == component; }));
        }
    }
    if (!freed.empty()) {
        auto dead = [&](Behaviour* b) { return freed.count(b) != 0; };
        behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), dead),
                          behaviours_.end());
        pendingBehaviours_.erase(
            std::remove_if(pendingBehaviours_.begin(), pendingBehaviours_.end(), dead),
            pendingBehaviours_.end());
        pendingAwake_.erase(std::remove_if(pendingAwake_.begin(), pendingAwake_.end(), dead),
                            pendingAwake_.end());
    }
    // onDestroy calls may have queued more.
    flushDestroyed();
}

void Scene::moveToScene(GameObject& root, Scene& target) {
    if (&target == this || root.transform_.parent_) return;
    std::vector<GameObject*> moving;
    root.forEachInHierarchy(
        true, [&](const GameObject& o) { moving.push_back(const_cast<GameObject*>(&o)); });
    std::unordered_set<const Behaviour*> leaving;
    for (GameObject* o : moving) {
        // Read before adopt(), which overwrites sceneIndex_ with the position in the target.
        const std::size_t index = o->sceneIndex_;
        std::unique_ptr<GameObject> owned = std::move(objects_[index]);
        if (index != objects_.size() - 1) {
            objects_[index] = std::move(objects_.back());
            objects_[index]->sceneIndex_ = index;
        }
        objects_.pop_back();
        target.adopt(std::move(owned));
        for (auto& c : o->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                leaving.insert(b);
                // The flags travel with the behaviour, so one that is already awoken gets no
                // second awake(); it waits in the target's pending list until the next merge
                // there.
                if (b->inScene_) target.insertBehaviour(*b);
            }
    }
    auto gone = [&](Behaviour* b) { return leaving.count(b) != 0; };
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), gone),
                      behaviours_.end());
    pendingBehaviours_.erase(
        std::remove_if(pendingBehaviours_.begin(), pendingBehaviours_.end(), gone),
        pendingBehaviours_.end());
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->transform_.parent_) roots.push_back(o.get());
    return roots;
}

// Finds active objects only. When several share the name, the first in objects_ wins, and that can
// change after a removal, which moves the last object forward.
GameObject* Scene::find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->name_ == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::findWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

void Scene::beginBuild() {
    // Until endBuild(), first activations collect in pendingAwake_, so awake() runs in execution
    // order once the hierarchy is in place.
    building_ = true;
}

void Scene::endBuild() {
    // Cleared first, so whatever an awake() below creates and activates gets its own awake() at
    // once.
    building_ = false;
    std::vector<Behaviour*> waiting;
    waiting.swap(pendingAwake_);
    std::stable_sort(waiting.begin(), waiting.end(), [](Behaviour* a, Behaviour* b) {
        return runsBefore(orderOf(*a), a->sequence_, orderOf(*b), b->sequence_);
    });
    // A behaviour switched off and on during the build is listed twice, hence the awoken_ test.
    // One whose object is inactive now is passed over and gets awake() at its next activation.
    for (Behaviour* b : waiting)
        if (!b->awoken_ && b->gameObject().activeInHierarchy()) deliverAwake(*b);
}

// Newcomers wait in a separate list, so a behaviour created in a callback does not shift the
// entries a frame loop is walking.
void Scene::insertBehaviour(Behaviour& b) {
    b.inScene_ = true;
    pendingBehaviours_.push_back(&b);
}

void Scene::mergePendingBehaviours() {
    if (pendingBehaviours_.empty()) return;
    for (Behaviour* b : pendingBehaviours_) {
        // Keeps the list sorted by order, then sequence: (0, 5) goes between (0, 3) and (10, 1).
        auto pos = std::upper_bound(
            behaviours_.begin(), behaviours_.end(), b, [](Behaviour* x, Behaviour* y) {
                return runsBefore(orderOf(*x), x->sequence_, orderOf(*y), y->sequence_);
            });
        behaviours_.insert(pos, b);
    }
    pendingBehaviours_.clear();
}

void Scene::deliverAwake(Behaviour& b) {
    // Set before the call, so an activation change inside awake() cannot start a second one.
    b.awoken_ = true;
    b.awake();
    // awake() may have disabled, deactivated or destroyed the behaviour, or toggled it so that
    // onEnable() has already been delivered.
    if (b.enabled_ && !b.isDestroyPending() && b.gameObject().activeInHierarchy() &&
        !b.enabledCalled_) {
        b.enabledCalled_ = true;
        b.onEnable();
    }
}

void Scene::componentActivated(Component& c) {
    if (!live_ || tearingDown_) return;
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) {
        c.onActivated();
        return;
    }
    if (!b->inScene_) {
        // Numbered once, at the first activation, and kept through later ones, so reactivating
        // does not change its place among equals.
        b->sequence_ = nextSequence_++;
        insertBehaviour(*b);
    }
    if (!b->awoken_) {
        if (building_)
            pendingAwake_.push_back(b);
        else
            deliverAwake(*b);
        return;
    }
    if (b->enabled_ && !b->enabledCalled_) {
        b->enabledCalled_ = true;
        b->onEnable();
    }
}

void Scene::componentDeactivated(Component& c) {
    if (!live_) return;
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) {
        c.onDeactivated();
        return;
    }
    // Routines end before onDisable() runs, and also when the behaviour was disabled and gets no
    // onDisable().
    RoutineScheduler::get().stopAllOf(b->instanceId());
    if (b->enabledCalled_) {
        b->enabledCalled_ = false;
        b->onDisable();
    }
}

void Scene::behaviourEnabledChanged(Behaviour& b) {
    // Before awake() or while inactive, the change just stays in enabled_, which the next awake or
    // activation reads. Unlike deactivation, disabling does not stop routines here.
    if (!live_ || !b.awoken_ || !b.gameObject().activeInHierarchy()) return;
    if (b.enabled_ && !b.enabledCalled_) {
        b.enabledCalled_ = true;
        b.onEnable();
    } else if (!b.enabled_ && b.enabledCalled_) {
        b.enabledCalled_ = false;
        b.onDisable();
    }
}

void Scene::runStarts() {
    mergePendingBehaviours();
    // Start order comes from the first-frame order, which is looked up separately from the update
    // order. A behaviour that is disabled now stays unstarted and is considered again in the next
    // call.
    std::vector<Behaviour*> due;
    for (Behaviour* b : behaviours_)
        if (!b->started_ && b->awoken_ && b->isActiveAndEnabled()) due.push_back(b);
    if (due.empty()) return;
    auto firstFrameOrder = [](const Behaviour& b) {
        return ExecutionOrder::firstFrameOf(std::type_index(typeid(b)));
    };
    std::stable_sort(due.begin(), due.end(), [&](Behaviour* a, Behaviour* b) {
        return runsBefore(firstFrameOrder(*a), a->sequence_, firstFrameOrder(*b), b->sequence_);
    });
    // A start() may deactivate or destroy a behaviour that is still due.
    for (Behaviour* b : due) {
        // destroy() queues instead of freeing, so the pointers in due outlive a start() that
        // destroys one of them.
        if (b->started_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        b->start();
    }
}

void Scene::fixedUpdate() {
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->started_ && b->isActiveAndEnabled()) b->fixedUpdate();
    }
}

void Scene::update(bool pausedOnly) {
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        // The started_ test keeps update() from coming before start().
        if (b->started_ && b->isActiveAndEnabled() && (!pausedOnly || b->runsWhilePaused()))
            b->update();
    }
}

void Scene::lateUpdate(bool pausedOnly) {
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->started_ && b->isActiveAndEnabled() && (!pausedOnly || b->runsWhilePaused()))
            b->lateUpdate();
    }
}

void Scene::applicationPause(bool paused) {
    // Merged here too, so a behaviour created since the last runStarts() also hears of the pause;
    // awake() is enough, start() is not required.
    mergePendingBehaviours();
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->awoken_ && b->isActiveAndEnabled()) b->onApplicationPause(paused);
    }
}

}  // namespace rf
