/*
 * Compares AabbTree with a plain list of boxes under random edits, then pins down its depth, sweep
 * order and move margin. TreeModel applies each edit to both sides, so one question can be
 * answered twice and the answers compared. The tree may store a box larger than the real one, so
 * its query results are candidates that still need an exact test.
 */
#include "platform/physics/aabb_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <random>
#include <set>

namespace rf {
namespace {

// A tree and a plain list that must agree after any mix of inserts, moves and removals.
class TreeModel {
public:
    // Keeps the leaf handle, which later moves and removals need. The number must be unused: a
    // repeat would overwrite the handle and strand the old leaf in the tree.
    void insert(int user, const AxisBox& box) {
        leaves[user] = tree.insert(box, user);
        boxes[user] = box;
    }
    void move(int user, const AxisBox& box) {
        // The handle is not stored again, so it has to stay valid even when the tree puts the leaf
        // elsewhere.
        tree.move(leaves[user], box, 0.1f);
        boxes[user] = box;
    }
    void remove(int user) {
        tree.remove(leaves[user]);
        leaves.erase(user);
        boxes.erase(user);
    }
    std::set<int> query(const AxisBox& q) const {
        std::set<int> out;
        // The exact box filters out leaves met only through their margin, which the plain scan
        // would not report.
        tree.query(q, [&](int u) {
            if (boxes.at(u).overlaps(q)) out.insert(u);
            return true;
        });
        return out;
    }
    std::set<int> bruteQuery(const AxisBox& q) const {
        std::set<int> out;
        for (auto& [u, b] : boxes)
            if (b.overlaps(q)) out.insert(u);
        return out;
    }
    AabbTree tree;
    std::map<int, int> leaves;
    std::map<int, AxisBox> boxes;
};

AxisBox randomBox(std::mt19937& rng) {
    std::uniform_real_distribution<float> pos(-50.0f, 50.0f);
    std::uniform_real_distribution<float> size(0.1f, 4.0f);
    // Centres spread 50 each way in x and y but only 5 in z, which crowds the boxes into a flat
    // slab.
    const Vec3 c(pos(rng), pos(rng), pos(rng) * 0.1f);
    return AxisBox::around(c, Vec3(size(rng), size(rng), size(rng)) * 0.5f);
}

TEST(AabbTree, QueriesMatchAPlainScanThroughInsertsMovesAndRemovals) {
    std::mt19937 rng(7);
    TreeModel m;
    int next = 0;
    for (int i = 0; i < 2000; ++i) m.insert(next++, randomBox(rng));
    for (int round = 0; round < 3000; ++round) {
        const int op = int(rng() % 3);
        if (op == 0) {
            m.insert(next++, randomBox(rng));
        } else if (!m.boxes.empty()) {
            // Removals leave gaps in the numbers, so a random entry is picked by walking the map.
            auto it = m.boxes.begin();
            std::advance(it, rng() % m.boxes.size());
            const int user = it->first;
            if (op == 1)
                m.move(user, randomBox(rng));
            else
                m.remove(user);
        }
    }
    ASSERT_TRUE(m.tree.isConsistent());
    EXPECT_EQ(m.tree.leafCount(), int(m.boxes.size()));
    for (int q = 0; q < 200; ++q) {
        const AxisBox box = randomBox(rng).grown(2.0f);
        ASSERT_EQ(m.query(box), m.bruteQuery(box));
    }
}

TEST(AabbTree, StaysShallowForAWallOfManyBlocks) {
    AabbTree tree;
    int n = 0;
    // Blocks go in row by row; such sorted input could turn a tree that does not rebalance into a
    // long chain.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) tree.insert(AxisBox::around({x, y, 0}, Vec3(0.5f)), n++);
    ASSERT_TRUE(tree.isConsistent());
    // A balanced binary tree of 10,000 leaves is about 14 deep; allow some slack.
    EXPECT_LE(tree.height(), 28);
}

TEST(AabbTree, SweepVisitsNearerLeavesFirstAndHonoursTheShrinkingReach) {
    AabbTree tree;
    for (int z = 0; z < 50; ++z)
        tree.insert(AxisBox::around({0, 0, float(z) * 2 + 5}, Vec3(0.5f)), z);
    std::vector<int> visited;
    // The first box begins at z 4.5 and the next at 6.5. Once the callback returns 4.6, the rest
    // lie out of reach, even allowing for the 0.1 half size.
    tree.sweep({0, 0, 0}, Vec3(0.1f), {0, 0, 1}, std::numeric_limits<float>::infinity(),
               [&](int user, float) {
                   visited.push_back(user);
                   return 4.6f;  // the first box's face: nothing behind it is needed
               });
    EXPECT_EQ(visited, std::vector<int>{0});
}

TEST(AabbTree, MoveWithinTheStoredMarginKeepsTheLeaf) {
    AabbTree tree;
    const int leaf = tree.insert(AxisBox::around({0, 0, 0}, Vec3(0.5f)), 1);
    EXPECT_TRUE(tree.move(leaf, AxisBox::around({3, 0, 0}, Vec3(0.5f)), 0.2f));
    // The move before stored a box around x 3 with a margin of 0.2. Going 0.1 further stays inside
    // it, so false means the leaf was left as it is.
    EXPECT_FALSE(tree.move(leaf, AxisBox::around({3.1f, 0, 0}, Vec3(0.5f)), 0.2f));
    int found = 0;
    tree.query(AxisBox::around({3.1f, 0, 0}, Vec3(0.1f)), [&](int u) {
        found = u;
        return true;
    });
    EXPECT_EQ(found, 1);
}

}  // namespace
}  // namespace rf
