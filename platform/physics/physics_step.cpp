// The step and the trigger calls of PhysicsWorld.
#include <algorithm>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/physics/body_solver.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace rf {

// Syncing first brings in every collider moved since the last step, also those without a body.
// Triggers come last, so they are judged by where the solver left the bodies.
void PhysicsWorld::step(float dt) {
    syncTransforms();
    BodySolver::step(bodies_, joints_, gravity, dt);
    updateTriggers();
}

// Walks the body's hierarchy, but leaves out colliders that belong to another Rigidbody further
// down or are not registered with this world.
std::vector<Collider*> PhysicsWorld::collidersOf(const Rigidbody& body) const {
    std::vector<Collider*> out;
    body.gameObject().forEachInHierarchy(false, [&](const GameObject& o) {
        for (Collider* c : o.getComponents<Collider>())
            if (c->world_ == this && c->attachedRigidbody() == &body) out.push_back(c);
    });
    return out;
}

std::vector<PhysicsWorld::Pair> PhysicsWorld::findTriggerPairs() {
    std::vector<Pair> found;
    for (Rigidbody* body : bodies_) {
        for (Collider* mover : collidersOf(*body)) {
            // The solver has just moved the body, so its box must be renewed before it is used for
            // the query.
            Entry& own = entries_[std::size_t(mover->entry_)];
            refresh(own);
            const AxisBox box = own.box;
            tree_.query(box, [&](int index) {
                const Entry& e = entries_[std::size_t(index)];
                Collider* other = e.collider;
                if (other == mover || !(mover->isTrigger() || other->isTrigger())) return true;
                // The tree may store a box with extra room, so the entry's own box decides.
                // Colliders of one body never pair with each other.
                if (!e.box.overlaps(box) || other->attachedRigidbody() == body) return true;
                // The lower id goes first, so a pair found as (7, 3) and as (3, 7) gets the same
                // key and the duplicate can be dropped below.
                const bool moverFirst = mover->instanceId() < other->instanceId();
                Collider* a = moverFirst ? mover : other;
                Collider* b = moverFirst ? other : mover;
                found.push_back({a->instanceId(), b->instanceId(), a, b});
                return true;
            });
        }
    }
    // Two bodies' colliders find each other twice.
    std::sort(found.begin(), found.end(), [](auto& x, auto& y) { return x.key() < y.key(); });
    found.erase(std::unique(found.begin(), found.end(),
                            [](auto& x, auto& y) { return x.key() == y.key(); }),
                found.end());
    return found;
}

void PhysicsWorld::updateTriggers() {
    std::vector<Pair> now = findTriggerPairs();
    std::vector<Event> events;
    // Both lists are sorted by ids: one merge tells entries, stays and exits apart.
    std::size_t i = 0;
    std::size_t j = 0;
    std::vector<Event> exits;
    // With old pairs (1, 4), (2, 5) and new pairs (2, 5), (3, 6), the merge yields an exit for (1,
    // 4), a stay for (2, 5) and an enter for (3, 6).
    while (i < pairs_.size() || j < now.size()) {
        if (j == now.size() || (i < pairs_.size() && pairs_[i].key() < now[j].key())) {
            exits.push_back({Contact::Exit, pairs_[i++]});
        } else if (i == pairs_.size() || now[j].key() < pairs_[i].key()) {
            events.push_back({Contact::Enter, now[j++]});
        } else {
            // The flag says that the enter calls were begun. Without carrying it over, the pair's
            // exit would later be withheld.
            now[j].entered = pairs_[i].entered;
            events.push_back({Contact::Stay, now[j++]});
            ++i;
        }
    }
    // The new list must be in place before any call goes out, because removeCollider works on
    // pairs_ during those calls. The events hold copies, so they survive such changes; exits are
    // no longer in the list and are checked by object id instead.
    pairs_ = std::move(now);

    // Calls may deactivate colliders (which delivers their exits and drops their pairs) or
    // create new ones; every call checks that its pair is still current.
    for (const Event& e : exits)
        if (e.pair.entered && objectExists(e.pair.idA) && objectExists(e.pair.idB))
            deliverBoth(e.kind, e.pair);
    for (const Event& e : events) {
        Pair* current = findPair(e.pair);
        if (!current) continue;
        // Set before the calls: if one of them deactivates a collider of this pair, removeCollider
        // then knows that an exit is due.
        if (e.kind == Contact::Enter) current->entered = true;
        deliverBoth(e.kind, e.pair);
    }
}

// The binary search relies on pairs_ staying sorted by key. The returned pointer holds only until
// pairs_ changes, so it must not be used after a trigger call.
PhysicsWorld::Pair* PhysicsWorld::findPair(const Pair& p) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), p,
                               [](auto& x, auto& y) { return x.key() < y.key(); });
    return it != pairs_.end() && it->key() == p.key() ? &*it : nullptr;
}

void PhysicsWorld::deliverBoth(Contact kind, const Pair& p) const {
    deliver(kind, *p.a, *p.b);
    deliver(kind, *p.b, *p.a);
}

void PhysicsWorld::deliver(Contact kind, Collider& self, Collider& other) const {
    for (Behaviour* b : self.gameObject().getComponents<Behaviour>()) {
        // Tested for each behaviour in turn, since the call before may have destroyed it or
        // deactivated its object.
        if (!b->awoken() || b->isDestroyPending() || !b->gameObject().activeInHierarchy()) continue;
        switch (kind) {
            case Contact::Enter:
                b->onTriggerEnter(other);
                break;
            case Contact::Stay:
                b->onTriggerStay(other);
                break;
            case Contact::Exit:
                b->onTriggerExit(other);
                break;
        }
    }
}

}  // namespace rf
