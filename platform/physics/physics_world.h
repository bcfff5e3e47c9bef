#pragma once
// The physics of one scene: its colliders in a spatial index, its bodies and hinges, the box
// queries, and the step that moves bodies and calls trigger enter/stay/exit. Reached through
// scene.service<PhysicsWorld>(); components join it when they become active.
//
// Queries see every collider where the last step (or syncTransforms) found it. A collider
// that became active since is seen where it stands at the first query after that, so objects
// placed and built in one go are found in place; a shape change is seen at once. A collider
// moved by hand later is picked up by the next step, which compares every collider's world
// matrix with the one it last saw.
//
// Triggers: a pair of overlapping colliders of which at least one is a trigger and at least
// one moves with a Rigidbody (kinematic or not) gets onTriggerEnter in the first step it
// overlaps, onTriggerStay in every later step and onTriggerExit once when it stops, on every
// awoken behaviour of both objects (enabled or not), each told the other collider. A collider
// that is deactivated or destroyed leaves at once: exit is delivered right then, not at the
// next step. When the scene itself goes away nobody is told. Colliders of one body never pair
// with each other. Components stay with the world they joined: an object moved to another
// scene while active keeps answering in the old scene's world until it is deactivated.
#include <limits>
#include <optional>
#include <vector>

#include "platform/core/scene.h"
#include "platform/physics/aabb_tree.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/raycast_hit.h"

namespace rf {

class Collider;
class Rigidbody;
class HingeJoint;

class PhysicsWorld : public SceneService {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Makes the engine step the active scene's world after each physics step's fixedUpdate.
    static void install();

    Vec3 gravity{0.0f, -9.81f, 0.0f};

    // The nearest collider that an unrotated box of `halfExtents` meets when it moves from
    // `center` along `direction` for up to `maxDistance`. Colliders the box overlaps at its
    // start are not reported. A zero direction moves nowhere and finds nothing.
    std::optional<RaycastHit> boxCast(const Vec3& center, const Vec3& halfExtents,
                                      const Vec3& direction, float maxDistance = kUnlimited,
                                      LayerBits mask = LayerMask::kDefaultCastLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider the moving box meets, nearest first; colliders it overlaps at its start
    // come first, with distance 0 and a zero point.
    std::vector<RaycastHit> boxCastAll(const Vec3& center, const Vec3& halfExtents,
                                       const Vec3& direction, float maxDistance = kUnlimited,
                                       LayerBits mask = LayerMask::kDefaultCastLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider whose box overlaps the unrotated box (sharing a face is no overlap).
    std::vector<Ref<Collider>> overlapBox(const Vec3& center, const Vec3& halfExtents,
                                          LayerBits mask = LayerMask::kDefaultCastLayers,
                                          QueryTriggers triggers = QueryTriggers::Collide);
    // Whether overlapBox would find anything.
    bool checkBox(const Vec3& center, const Vec3& halfExtents,
                  LayerBits mask = LayerMask::kDefaultCastLayers,
                  QueryTriggers triggers = QueryTriggers::Collide);

    // One physics step: colliders moved by hand are picked up, bodies move (kinematic targets,
    // dynamic bodies, hinges), then trigger calls go out.
    void step(float dt);
    // Picks up every collider whose box changed since the last step.
    void syncTransforms();

    std::size_t colliderCount() const { return entries_.size(); }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class HingeJoint;

    struct Entry {
        Collider* collider;
        const Transform* transform;
        Mat4 seen;    // the transform's world matrix when `box` was taken
        AxisBox box;  // the collider's exact world box
        int leaf;     // AabbTree::kNull while the box is broken
    };
    struct Pair {
        ObjectId idA, idB;  // idA < idB
        Collider* a;
        Collider* b;
        // Its enter has been delivered: only then does leaving owe an exit.
        bool entered = false;
        auto key() const { return std::pair(idA, idB); }
    };
    enum class Contact { Enter, Stay, Exit };
    struct Event {
        Contact kind;
        Pair pair;
    };

    void addCollider(Collider& c);
    // With `leaving`, every trigger pair of the collider gets its exit now.
    void removeCollider(Collider& c, bool leaving);
    void addBody(Rigidbody& b);
    void removeBody(Rigidbody& b);
    void addJoint(HingeJoint& j);
    void removeJoint(HingeJoint& j);

    // Takes the collider's box again when its transform changed, or always with `force`.
    void refresh(Entry& e, bool force = false);
    void refreshShape(Collider& c);
    void syncFresh();
    bool accepts(const Entry& e, LayerBits mask, QueryTriggers triggers) const;
    std::vector<Collider*> collidersOf(const Rigidbody& body) const;
    std::vector<Pair> findTriggerPairs();
    void updateTriggers();
    void deliver(Contact kind, Collider& self, Collider& other) const;
    void deliverBoth(Contact kind, const Pair& p) const;
    Pair* findPair(const Pair& p);

    AabbTree tree_;
    std::vector<Entry> entries_;
    std::vector<Rigidbody*> bodies_;  // in the order they joined
    std::vector<HingeJoint*> joints_;
    std::vector<Pair> pairs_;      // trigger pairs inside each other, sorted by ids
    std::vector<ObjectId> fresh_;  // colliders registered since the last sync
};

}  // namespace rf
