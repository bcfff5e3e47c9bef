/*
 * Holds the registered colliders, bodies and hinges of a scene and answers box casts and overlap
 * tests. Each collider has an entry with the matrix last seen, its world box and its leaf in the
 * tree; the leaf carries the entry's index, so entries and tree must change together. A query
 * first brings newly added colliders up to date, takes candidates from the tree, then decides by
 * each entry's own box. Other moved transforms show up only after syncTransforms, while shape
 * changes come in at once through refreshShape.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"

namespace rf {

namespace {
// A collider that moves is stored with this much room, so small moves need no reinsertion.
constexpr float kMovingMargin = 0.1f;

bool finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A box with a broken corner (a transform gone to NaN or infinity) would poison every branch of
// the index above it; such a collider stays out of the index until its box is sound again.
bool indexable(const AxisBox& box) {
    return finite(box.lo) && finite(box.hi);
}

// A cast's direction made unit length; none for a zero or broken direction.
std::optional<Vec3> castDirection(const Vec3& direction) {
    if (!finite(direction)) return std::nullopt;
    const float length = glm::length(direction);
    if (!(length > 0.0f)) return std::nullopt;
    return direction / length;
}

// A negative or broken distance casts nowhere; infinity casts without end.
float castDistance(float maxDistance) {
    // NaN fails the comparison and so becomes 0 as well.
    return maxDistance > 0.0f ? maxDistance : 0.0f;
}

bool nearerHit(const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    // Equal distances are settled by id, so the result does not hang on the order in which the
    // tree visits its leaves.
    return a.collider.id() < b.collider.id();
}
}  // namespace

PhysicsWorld::PhysicsWorld(Scene&) {}

PhysicsWorld::~PhysicsWorld() {
    // Components still registered (moved to another scene) must not reach a freed world.
    for (Entry& e : entries_) {
        // With no world set, a later Collider::onDeactivated returns at once.
        e.collider->world_ = nullptr;
        e.collider->entry_ = -1;
    }
    for (Rigidbody* b : bodies_) b->world_ = nullptr;
    for (HingeJoint* j : joints_) j->world_ = nullptr;
}

void PhysicsWorld::addCollider(Collider& c) {
    if (c.world_) return;
    const Mat4& m = c.transform().localToWorld();
    const AxisBox box = c.localBounds().transformed(m).aabb();
    const int index = int(entries_.size());
    // A box that is not finite still gets an entry, only without a leaf. Queries cannot find it
    // until refresh sees a sound box and inserts it.
    const int leaf = indexable(box) ? tree_.insert(box, index) : AabbTree::kNull;
    entries_.push_back({&c, &c.transform(), m, box, leaf});
    c.world_ = this;
    c.entry_ = index;
    // Remembered so that the next query sees changes made to the transform after this call. The id
    // is kept, not the pointer, because the collider may be gone by then.
    fresh_.push_back(c.instanceId());
}

void PhysicsWorld::removeCollider(Collider& c, bool leaving) {
    if (c.world_ != this) return;
    const int index = c.entry_;
    if (entries_[std::size_t(index)].leaf != AabbTree::kNull)
        tree_.remove(entries_[std::size_t(index)].leaf);
    // The last entry fills the gap, so removal moves just one. Taking entry 1 out of four puts
    // entry 3 in slot 1; its collider and its leaf must both learn the new index, or later queries
    // would read the wrong entry.
    if (std::size_t(index) != entries_.size() - 1) {
        entries_[std::size_t(index)] = entries_.back();
        Entry& moved = entries_[std::size_t(index)];
        moved.collider->entry_ = index;
        if (moved.leaf != AabbTree::kNull) tree_.setUser(moved.leaf, index);
    }
    entries_.pop_back();
    c.world_ = nullptr;
    c.entry_ = -1;

    // The collider's pairs are copied out and erased before any exit call, since such a call may
    // remove further colliders and change pairs_ again. remove_if keeps the order of the rest,
    // which findPair needs.
    std::vector<Pair> ended;
    auto involves = [&](const Pair& p) { return p.a == &c || p.b == &c; };
    for (const Pair& p : pairs_)
        if (involves(p)) ended.push_back(p);
    pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), involves), pairs_.end());
    if (leaving)
        for (const Pair& p : ended)
            if (p.entered) deliverBoth(Contact::Exit, p);
}

void PhysicsWorld::addBody(Rigidbody& b) {
    if (b.world_) return;
    bodies_.push_back(&b);
    b.world_ = this;
}

void PhysicsWorld::removeBody(Rigidbody& b) {
    if (b.world_ != this) return;
    // A body whose world_ is this world is in the list, so the search finds it. Unlike the
    // entries, the remaining bodies keep their order.
    bodies_.erase(std::find(bodies_.begin(), bodies_.end(), &b));
    b.world_ = nullptr;
}

void PhysicsWorld::addJoint(HingeJoint& j) {
    if (j.world_) return;
    joints_.push_back(&j);
    j.world_ = this;
}

void PhysicsWorld::removeJoint(HingeJoint& j) {
    if (j.world_ != this) return;
    joints_.erase(std::find(joints_.begin(), joints_.end(), &j));
    j.world_ = nullptr;
}

void PhysicsWorld::refresh(Entry& e, bool force) {
    // Comparing the matrix touches only the transform, which keeps the scan of a large static
    // wall cheap; the shape's own changes come through refreshShape. The comparison is of the
    // bits: a zero that changed its sign only costs one needless update.
    const Mat4& m = e.transform->localToWorld();
    // A changed shape leaves the matrix as it was, so refreshShape has to force its way past this
    // test.
    if (!force && std::memcmp(&m, &e.seen, sizeof(Mat4)) == 0) return;
    e.seen = m;
    const AxisBox box = e.collider->localBounds().transformed(m).aabb();
    // A rotation or resize that ends in the same box needs no work in the tree. A box with NaN
    // never equals itself and goes on to the check below.
    if (box == e.box) return;
    e.box = box;
    if (!indexable(box)) {
        if (e.leaf != AabbTree::kNull) tree_.remove(e.leaf);
        e.leaf = AabbTree::kNull;
    } else if (e.leaf == AabbTree::kNull) {
        // The index comes from the entry's address, so `e` must be an element of entries_ and not
        // a copy.
        e.leaf = tree_.insert(box, int(&e - entries_.data()));
    } else {
        tree_.move(e.leaf, box, kMovingMargin);
    }
}

void PhysicsWorld::refreshShape(Collider& c) {
    if (c.world_ == this) refresh(entries_[std::size_t(c.entry_)], true);
}

// Covers only colliders added since the last sync, which keeps queries cheap. An id whose object
// is gone is skipped, and one that has left this world is turned away by refreshShape.
void PhysicsWorld::syncFresh() {
    for (ObjectId id : fresh_)
        if (auto* c = dynamic_cast<Collider*>(findObject(id))) refreshShape(*c);
    fresh_.clear();
}

void PhysicsWorld::syncTransforms() {
    for (Entry& e : entries_) refresh(e);
    // The loop above has visited the new colliders too.
    fresh_.clear();
}

// Trigger flag and layer are read at query time, so changing either needs no update of the entry.
bool PhysicsWorld::accepts(const Entry& e, LayerBits mask, QueryTriggers triggers) const {
    if (triggers == QueryTriggers::Ignore && e.collider->isTrigger()) return false;
    return LayerMask::contains(mask, e.collider->gameObject().layer());
}

std::optional<RaycastHit> PhysicsWorld::boxCast(const Vec3& center, const Vec3& halfExtents,
                                                const Vec3& direction, float maxDistance,
                                                LayerBits mask, QueryTriggers triggers) {
    syncFresh();
    const std::optional<Vec3> dir = castDirection(direction);
    if (!dir || !finite(center) || !finite(halfExtents)) return std::nullopt;
    // A negative half size counts like a positive one; left as it was, it would shrink the target
    // in sweepBox instead of growing it.
    const Vec3 half = glm::abs(halfExtents);
    std::optional<RaycastHit> best;
    // The callback returns how far is still worth searching. After a hit at 4 that is 4, and
    // sweepBox still accepts another box at exactly 4, so the lower id can win the tie.
    tree_.sweep(center, half, *dir, castDistance(maxDistance), [&](int index, float maxT) {
        const Entry& e = entries_[std::size_t(index)];
        if (!accepts(e, mask, triggers)) return maxT;
        const std::optional<SweepContact> c = sweepBox(e.box, center, half, *dir, maxT);
        // Boxes that overlap the start are passed over here, whereas boxCastAll reports them with
        // distance 0.
        if (!c || c->startOverlap) return maxT;
        const RaycastHit hit{e.collider, c->point, c->normal, c->distance};
        if (!best || nearerHit(hit, *best)) best = hit;
        return best->distance;
    });
    return best;
}

std::vector<RaycastHit> PhysicsWorld::boxCastAll(const Vec3& center, const Vec3& halfExtents,
                                                 const Vec3& direction, float maxDistance,
                                                 LayerBits mask, QueryTriggers triggers) {
    syncFresh();
    std::vector<RaycastHit> hits;
    const std::optional<Vec3> dir = castDirection(direction);
    if (!dir || !finite(center) || !finite(halfExtents)) return hits;
    const Vec3 half = glm::abs(halfExtents);
    tree_.sweep(center, half, *dir, castDistance(maxDistance), [&](int index, float maxT) {
        const Entry& e = entries_[std::size_t(index)];
        if (!accepts(e, mask, triggers)) return maxT;
        if (const std::optional<SweepContact> c = sweepBox(e.box, center, half, *dir, maxT))
            hits.push_back({e.collider, c->point, c->normal, c->distance});
        // The reach is never shortened, because every hit counts and not just the nearest.
        return maxT;
    });
    std::sort(hits.begin(), hits.end(), nearerHit);
    return hits;
}

std::vector<Ref<Collider>> PhysicsWorld::overlapBox(const Vec3& center, const Vec3& halfExtents,
                                                    LayerBits mask, QueryTriggers triggers) {
    syncFresh();
    std::vector<Ref<Collider>> found;
    const AxisBox box = AxisBox::around(center, glm::abs(halfExtents));
    tree_.query(box, [&](int index) {
        const Entry& e = entries_[std::size_t(index)];
        // The tree's roomier boxes can bring up colliders that are merely close, so the exact box
        // is tested again.
        if (e.box.overlaps(box) && accepts(e, mask, triggers)) found.emplace_back(e.collider);
        return true;
    });
    // Sorting by id makes the order independent of the tree's layout.
    std::sort(found.begin(), found.end(), [](auto& a, auto& b) { return a.id() < b.id(); });
    return found;
}

bool PhysicsWorld::checkBox(const Vec3& center, const Vec3& halfExtents, LayerBits mask,
                            QueryTriggers triggers) {
    syncFresh();
    bool any = false;
    const AxisBox box = AxisBox::around(center, glm::abs(halfExtents));
    tree_.query(box, [&](int index) {
        const Entry& e = entries_[std::size_t(index)];
        // Plain assignment is enough: the first match ends the query, so no later candidate can
        // overwrite a true result.
        any = e.box.overlaps(box) && accepts(e, mask, triggers);
        return !any;
    });
    return any;
}

}  // namespace rf
