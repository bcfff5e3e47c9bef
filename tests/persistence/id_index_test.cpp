/*
 * Checks an index that maps an ID to the position of its first item in a list kept beside it. The
 * index holds no items itself: when one goes, the caller passes a predicate that tells whether a
 * given position still carries the ID.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/id_index.h"

namespace rf::test {
namespace {

// A list of IDs with its index, erased the way the save store erases.
class IdIndexTest : public ::testing::Test {
protected:
    void add(const std::string& id) {
        items.push_back(id);
        index.pushBack(id);
    }
    // The order matters: forget looks for the next holder using the old positions, so it must run
    // before eraseAt shifts the index and before the item leaves the list.
    void erase(std::size_t pos) {
        const std::string id = items[pos];
        index.forget(pos, id, [&](std::size_t j) { return items[j] == id; });
        index.eraseAt(pos);
        items.erase(items.begin() + std::ptrdiff_t(pos));
    }

    std::vector<std::string> items;
    IdIndex index;
};

TEST_F(IdIndexTest, FindsTheFirstItemAfterErasuresInFront) {
    for (const char* id : {"a", "b", "c", "d"}) add(id);
    erase(1);
    EXPECT_EQ(index.find("a"), 0u);
    EXPECT_EQ(index.find("b"), IdIndex::npos);
    EXPECT_EQ(index.find("c"), 1u);
    EXPECT_EQ(index.find("d"), 2u);
}

TEST_F(IdIndexTest, ASharedIdMovesToItsNextItem) {
    for (const char* id : {"x", "y", "x", "z", "x"}) add(id);
    EXPECT_EQ(index.find("x"), 0u);
    erase(2);  // a later "x": the first stays
    EXPECT_EQ(index.find("x"), 0u);
    erase(0);
    EXPECT_EQ(index.find("x"), 2u);  // y, z, x
    erase(2);
    EXPECT_EQ(index.find("x"), IdIndex::npos);
    add("x");
    EXPECT_EQ(index.find("x"), 2u);
}

TEST_F(IdIndexTest, CompactDropsFlaggedPositions) {
    for (const char* id : {"a", "b", "a", "c"}) add(id);
    std::vector<bool> removed = {true, false, false, true};
    // The predicate skips flagged positions, so "a" passes from 0 to 2. Compacting then drops
    // position 0 and moves it to 1.
    index.forget(0, "a", [&](std::size_t j) { return !removed[j] && items[j] == "a"; });
    index.forget(3, "c", [&](std::size_t j) { return !removed[j] && items[j] == "c"; });
    index.compact(removed);
    EXPECT_EQ(index.find("a"), 1u);  // b, a
    EXPECT_EQ(index.find("b"), 0u);
    EXPECT_EQ(index.find("c"), IdIndex::npos);
}

}  // namespace
}  // namespace rf::test
