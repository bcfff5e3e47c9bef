/*
 * Keeps boxes in a binary tree whose inner nodes each enclose two children, held in one array and
 * linked by index. insert(), remove() and move() work through insertLeaf() and removeLeaf(), which
 * relink the nodes around one leaf and leave refit() to mend the ancestors up to the root. Freed
 * slots are chained for allocate() to reuse. A leaf keeps its index through rotations and
 * reinsertion, so a handle stays valid until remove().
 */
#include "platform/physics/aabb_tree.h"

#include <algorithm>

namespace rf {

int AabbTree::allocate() {
    if (free_ == kNull) {
        nodes_.emplace_back();
        return int(nodes_.size()) - 1;
    }
    const int n = free_;
    free_ = node(n).parent;
    node(n) = Node{};
    return n;
}

void AabbTree::release(int n) {
    node(n) = Node{};
    // With the default height of 0, isConsistent() would count a free slot as a leaf.
    node(n).height = -1;
    node(n).parent = free_;
    free_ = n;
}

int AabbTree::insert(const AxisBox& box, int user) {
    const int leaf = allocate();
    node(leaf).box = box;
    node(leaf).user = user;
    insertLeaf(leaf);
    ++leafCount_;
    return leaf;
}

void AabbTree::remove(int leaf) {
    removeLeaf(leaf);
    release(leaf);
    --leafCount_;
}

bool AabbTree::move(int leaf, const AxisBox& box, float margin) {
    // With margin 0.1, a stored x range of 0 to 1 asked to hold 0.05 to 1.05 becomes -0.05 to
    // 1.15, so a further move to 0.1 to 1.1 returns here.
    if (node(leaf).box.contains(box)) return false;
    removeLeaf(leaf);
    node(leaf).box = box.grown(margin);
    insertLeaf(leaf);
    return true;
}

void AabbTree::insertLeaf(int leaf) {
    if (root_ == kNull) {
        root_ = leaf;
        node(leaf).parent = kNull;
        return;
    }
    // Walk down to the sibling that makes the tree's total surface area grow least.
    const AxisBox leafBox = node(leaf).box;
    int index = root_;
    while (!node(index).isLeaf()) {
        const Node& n = node(index);
        const float area = n.box.surfaceArea();
        const float combinedArea = n.box.merged(leafBox).surfaceArea();
        const float cost = 2.0f * combinedArea;
        const float inheritance = 2.0f * (combinedArea - area);
        auto descendCost = [&](int child) {
            const Node& c = node(child);
            const float merged = c.box.merged(leafBox).surfaceArea();
            return (c.isLeaf() ? merged : merged - c.box.surfaceArea()) + inheritance;
        };
        const float cost1 = descendCost(n.child1);
        const float cost2 = descendCost(n.child2);
        // Going down adds this node's growth to either child's cost. With area 10 and combined
        // area 14, pairing here costs 28 and inheritance is 8; a leaf child merging to 12 costs 20
        // and an inner child growing from 6 to 9 costs 11, so the walk takes the inner child.
        if (cost < cost1 && cost < cost2) break;
        index = cost1 < cost2 ? n.child1 : n.child2;
    }
    const int sibling = index;
    const int oldParent = node(sibling).parent;
    // allocate() may grow nodes_ and move its elements, so only indexes and the copied leafBox are
    // carried across this call, and references are taken after it.
    const int newParent = allocate();
    Node& p = node(newParent);
    p.parent = oldParent;
    p.box = leafBox.merged(node(sibling).box);
    p.height = node(sibling).height + 1;
    p.child1 = sibling;
    p.child2 = leaf;
    if (oldParent != kNull) {
        Node& op = node(oldParent);
        (op.child1 == sibling ? op.child1 : op.child2) = newParent;
    } else {
        root_ = newParent;
    }
    node(sibling).parent = newParent;
    node(leaf).parent = newParent;
    refit(newParent);
}

void AabbTree::removeLeaf(int leaf) {
    if (leaf == root_) {
        root_ = kNull;
        return;
    }
    const int parent = node(leaf).parent;
    const int grandParent = node(parent).parent;
    const int sibling = node(parent).child1 == leaf ? node(parent).child2 : node(parent).child1;
    if (grandParent != kNull) {
        Node& g = node(grandParent);
        (g.child1 == parent ? g.child1 : g.child2) = sibling;
        node(sibling).parent = grandParent;
        release(parent);
        refit(grandParent);
    } else {
        // The sibling's subtree is unchanged and has no ancestors left, so no refit is needed.
        root_ = sibling;
        node(sibling).parent = kNull;
        release(parent);
    }
    node(leaf).parent = kNull;
}

void AabbTree::refit(int from) {
    for (int index = from; index != kNull; index = node(index).parent) {
        // Going upwards means both children are already right here. balance() may put another node
        // in this place, so the walk goes on from the one it returns.
        index = balance(index);
        Node& n = node(index);
        const Node& c1 = node(n.child1);
        const Node& c2 = node(n.child2);
        n.height = 1 + std::max(c1.height, c2.height);
        n.box = c1.box.merged(c2.box);
    }
}

// Rotates a child up when one side of `ia` is more than one level taller than the other.
// Returns the node that now stands where `ia` stood.
int AabbTree::balance(int ia) {
    Node& a = node(ia);
    if (a.isLeaf() || a.height < 2) return ia;
    const int ib = a.child1;
    const int ic = a.child2;
    Node& b = node(ib);
    Node& c = node(ic);
    const int diff = c.height - b.height;

    auto raise = [&](int iUp, Node& up, Node& stay, bool upWasChild2) {
        const int i1 = up.child1;
        const int i2 = up.child2;
        Node& n1 = node(i1);
        Node& n2 = node(i2);
        up.child1 = ia;
        up.parent = a.parent;
        a.parent = iUp;
        if (up.parent != kNull) {
            Node& pp = node(up.parent);
            (pp.child1 == ia ? pp.child1 : pp.child2) = iUp;
        } else {
            root_ = iUp;
        }
        // The taller grandchild stays with `up`; the other moves under `a`.
        const bool keepFirst = n1.height > n2.height;
        const int iKeep = keepFirst ? i1 : i2;
        const int iGive = keepFirst ? i2 : i1;
        Node& keep = node(iKeep);
        Node& give = node(iGive);
        up.child2 = iKeep;
        (upWasChild2 ? a.child2 : a.child1) = iGive;
        give.parent = ia;
        // `a` is now a child of `up`, so its box and height must come first. If b has height 0 and
        // c has children of heights 1 and 0, a takes the lower one and gets height 1, and c ends
        // at height 2 instead of 3.
        a.box = stay.box.merged(give.box);
        up.box = a.box.merged(keep.box);
        a.height = 1 + std::max(stay.height, give.height);
        up.height = 1 + std::max(a.height, keep.height);
        return iUp;
    };
    if (diff > 1) return raise(ic, c, b, true);
    if (diff < -1) return raise(ib, b, c, false);
    return ia;
}

bool AabbTree::isConsistent() const {
    if (root_ == kNull) return leafCount_ == 0;
    int leaves = 0;
    for (const Node& n : nodes_)
        if (n.height == 0) ++leaves;
    return leaves == leafCount_ && isConsistent(root_, kNull);
}

bool AabbTree::isConsistent(int i, int parent) const {
    const Node& n = node(i);
    if (n.parent != parent) return false;
    if (n.isLeaf()) return n.height == 0 && n.child2 == kNull;
    const Node& c1 = node(n.child1);
    const Node& c2 = node(n.child2);
    if (n.height != 1 + std::max(c1.height, c2.height)) return false;
    // Exact comparison works because merging picks corner values from the children without
    // rounding.
    if (!(n.box == c1.box.merged(c2.box))) return false;
    return isConsistent(n.child1, i) && isConsistent(n.child2, i);
}

}  // namespace rf
