// Dropping records by their place in the store's list takes the same lines out of the file in
// one write, the right occurrence of an ID where several lines carry it.
#include <gtest/gtest.h>

#include <functional>

#include "persistence/save_manager.h"
#include "tests/persistence/faulty_io.h"

namespace rf::test {
namespace {

struct DropCase {
    std::string name;
    std::string file;
    std::vector<bool> dropped;
    // Done after the read, before the drop.
    std::function<void(SaveManager&)> before;
    std::string fileAfter;
    std::vector<std::string> heldAfter;
};

TEST(SaveManagerDropRecords, TakesTheFlaggedRecordsOutOfMemoryAndTheirLinesOutOfTheFile) {
    const std::vector<DropCase> cases = {
        {"the later of two lines of one ID",
         "player_stats;1;0;1\ngame_manager;2;x\nplayer_stats;3;970;3\n",
         {false, false, true},
         nullptr,
         "player_stats;1;0;1\ngame_manager;2;x\n",
         {"player_stats", "game_manager"}},
        {"the first of two lines of one ID",
         "a;1\nb;2\na;3\n",
         {true, false, false},
         nullptr,
         "b;2\na;3\n",
         {"b", "a"}},
        {"nothing flagged", "a;1\nb;2\n", {false, false}, nullptr, "a;1\nb;2\n", {"a", "b"}},
        {"records added since the read",
         "a;1\na;2\nb;3\n",
         {false, true, false, true},
         [](SaveManager& s) {
             s.AddToSavedData(SaveData("c", {4}));
             s.AddToSavedData(SaveData("d", {5}));
         },
         "a;1\nb;3\nd;5\n",
         {"a", "b", "d"}},
        {"the list and the lines apart: a line deleted from the file only",
         "a;1\nb;2\nc;3\nc;4\n",
         {false, false, false, true},
         [](SaveManager& s) { s.DeleteData(std::vector<std::string>{"b"}); },
         "a;1\nc;3\n",
         {"a", "b", "c"}},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.file("save_data.data");
        writeWhole(path, c.file);
        SaveManager store(std::make_shared<FaultyIo>());
        store.Open(path);
        if (c.before) c.before(store);
        store.DropRecords(c.dropped);
        EXPECT_EQ(readWhole(path), c.fileAfter);
        std::vector<std::string> held;
        for (const SaveData& record : store.GetAllSavedData()) held.push_back(record.ID);
        EXPECT_EQ(held, c.heldAfter);
        // The look-ups follow: the first record left of an ID is the one found.
        for (const std::string& id : c.heldAfter) {
            SaveData found;
            EXPECT_TRUE(store.TryGetSavedDataByID(id, found)) << id;
        }
    }
}

TEST(SaveManagerDropRecords, LaterChangesEditTheLinesThatAreLeft) {
    TempFolder folder;
    const std::string path = folder.file("save_data.data");
    writeWhole(path, "x;old\ny;1\nx;stale\n");
    SaveManager store(std::make_shared<FaultyIo>());
    store.Open(path);
    store.DropRecords({false, false, true});
    store.AddToSavedData(SaveData("x", {"new"}));
    store.DeleteData("y");
    EXPECT_EQ(readWhole(path), "x;new\n");
    store.AddToSavedData(SaveData("z", {7}));
    EXPECT_EQ(readWhole(path), "x;new\nz;7\n");
}

}  // namespace
}  // namespace rf::test
