#pragma once
// A dynamic bounding-volume tree over axis-aligned boxes, kept balanced by rotations as leaves
// come and go. Overlap queries and box sweeps visit only the branches whose boxes they reach,
// so their cost grows with the depth of the tree and the number of boxes found, not with the
// number of boxes stored. A leaf may hold a box grown by a margin, so that a collider that
// moves a little needs no reinsertion.
#include <array>
#include <vector>

#include "platform/physics/axis_box.h"
#include "platform/physics/box_sweep.h"

namespace rf {

class AabbTree {
public:
    static constexpr int kNull = -1;

    // Returns the leaf's handle; `user` is handed back by queries.
    int insert(const AxisBox& box, int user);
    void remove(int leaf);
    // Keeps the leaf when its stored box still holds `box`; otherwise reinserts it with the box
    // grown by `margin`. Returns true when it reinserted.
    bool move(int leaf, const AxisBox& box, float margin);

    int user(int leaf) const { return nodes_[std::size_t(leaf)].user; }
    void setUser(int leaf, int user) { nodes_[std::size_t(leaf)].user = user; }
    const AxisBox& storedBox(int leaf) const { return nodes_[std::size_t(leaf)].box; }
    int height() const { return root_ == kNull ? 0 : nodes_[std::size_t(root_)].height; }
    int leafCount() const { return leafCount_; }
    // Checks parents, heights and enclosing boxes; for tests.
    bool isConsistent() const;

    // visit(user) for every leaf whose stored box touches `box`; visit returns false to stop.
    template <class F>
    void query(const AxisBox& box, F&& visit) const;

    // visit(user, maxT) for every leaf whose stored box, grown by `halfExtents`, the ray from
    // `origin` along `direction` enters within [0, maxT]; visit returns the new maxT, so a
    // search for the nearest hit can shrink it. Nearer branches are visited first.
    template <class F>
    void sweep(const Vec3& origin, const Vec3& halfExtents, const Vec3& direction, float maxT,
               F&& visit) const;

private:
    struct Node {
        AxisBox box;
        int parent = kNull;  // the next free node while on the free list
        int child1 = kNull;
        int child2 = kNull;
        int height = 0;  // 0 for a leaf, -1 while free
        int user = -1;
        bool isLeaf() const { return child1 == kNull; }
    };

    // A traversal stack that lives on the call stack unless a tree grows unusually deep.
    template <class T>
    class Stack {
    public:
        void push(const T& v) {
            if (size_ < fixed_.size())
                fixed_[size_] = v;
            else
                spill_.push_back(v);
            ++size_;
        }
        bool empty() const { return size_ == 0; }
        T pop() {
            --size_;
            if (size_ < fixed_.size()) return fixed_[size_];
            const T v = spill_.back();
            spill_.pop_back();
            return v;
        }

    private:
        std::array<T, 128> fixed_;
        std::vector<T> spill_;
        std::size_t size_ = 0;
    };
    struct Pending {
        int node;
        float tEnter;
    };

    int allocate();
    void release(int node);
    void insertLeaf(int leaf);
    void removeLeaf(int leaf);
    void refit(int from);
    int balance(int a);
    Node& node(int i) { return nodes_[std::size_t(i)]; }
    const Node& node(int i) const { return nodes_[std::size_t(i)]; }
    bool isConsistent(int i, int parent) const;

    std::vector<Node> nodes_;
    int root_ = kNull;
    int free_ = kNull;
    int leafCount_ = 0;
};

template <class F>
void AabbTree::query(const AxisBox& box, F&& visit) const {
    if (root_ == kNull) return;
    Stack<int> stack;
    stack.push(root_);
    while (!stack.empty()) {
        const Node& n = node(stack.pop());
        if (!n.box.touches(box)) continue;
        if (n.isLeaf()) {
            if (!visit(n.user)) return;
        } else {
            stack.push(n.child2);
            stack.push(n.child1);
        }
    }
}

template <class F>
void AabbTree::sweep(const Vec3& origin, const Vec3& halfExtents, const Vec3& direction, float maxT,
                     F&& visit) const {
    if (root_ == kNull) return;
    const SweepRay ray(origin, direction);
    auto enters = [&](int i, float& t) {
        const Node& n = node(i);
        return ray.enters({n.box.lo - halfExtents, n.box.hi + halfExtents}, maxT, t);
    };
    Stack<Pending> stack;
    float t = 0.0f;
    if (enters(root_, t)) stack.push({root_, t});
    while (!stack.empty()) {
        const Pending p = stack.pop();
        // The reach may have shrunk since this branch was found.
        if (p.tEnter > maxT) continue;
        const Node& n = node(p.node);
        if (n.isLeaf()) {
            maxT = visit(n.user, maxT);
            continue;
        }
        float t1 = 0.0f;
        float t2 = 0.0f;
        const bool hit1 = enters(n.child1, t1);
        const bool hit2 = enters(n.child2, t2);
        // The nearer child goes on top so that it is searched first.
        if (hit1 && hit2) {
            const bool firstNearer = t1 <= t2;
            stack.push(firstNearer ? Pending{n.child2, t2} : Pending{n.child1, t1});
            stack.push(firstNearer ? Pending{n.child1, t1} : Pending{n.child2, t2});
        } else if (hit1) {
            stack.push({n.child1, t1});
        } else if (hit2) {
            stack.push({n.child2, t2});
        }
    }
}

}  // namespace rf
