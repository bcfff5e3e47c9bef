/*
 * Checks what the store writes to its file and what it holds in memory, which are two separate
 * states. Opening or reading loads the records; after that, a save appends a line for an ID that
 * is not held and replaces the line of one that is. Deleting by one ID changes both states, while
 * deleting by a list and resetting change only the file. The replace counter of the IO object
 * tells rewrites of the whole file from appends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "persistence/save_line.h"
#include "persistence/save_manager.h"
#include "tests/persistence/faulty_io.h"

namespace rf::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Members are initialised in declaration order: path needs folder, and store needs io. Calling
// open again inside a test overwrites the file and loads the same store afresh.
class SaveManagerTest : public ::testing::Test {
protected:
    void open(const std::string& content) {
        writeWhole(path, content);
        store.Open(path);
    }
    std::string file() const { return readWhole(path); }
    std::vector<std::string> heldIds() const {
        std::vector<std::string> ids;
        for (const SaveData& d : store.GetAllSavedData()) ids.push_back(d.ID);
        return ids;
    }

    TempFolder folder;
    std::string path = folder.file("save_data.data");
    std::shared_ptr<FaultyIo> io = std::make_shared<FaultyIo>();
    SaveManager store{io};
};

TEST_F(SaveManagerTest, AMissingFileIsCreatedEmpty) {
    store.Open(path);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(file(), "");
    EXPECT_THAT(store.GetAllSavedData(), IsEmpty());
}

TEST_F(SaveManagerTest, AnEmptyFileHoldsNoRecords) {
    open("");
    EXPECT_THAT(store.GetAllSavedData(), IsEmpty());
    EXPECT_THAT(store.GetDataByStrType("rock_1_1"), IsEmpty());
    // Starts with content, to show that a failed lookup empties the caller's record.
    SaveData found("stale", {"x"});
    EXPECT_FALSE(store.TryGetSavedDataByID("player_stats", found));
    EXPECT_EQ(found, SaveData());
}

TEST_F(SaveManagerTest, ANewRecordIsAppendedAsOneLine) {
    open("");
    store.AddToSavedData(SaveData("x", {"A", 5, true}));
    EXPECT_EQ(file(), "x;A;5;True\n");
    store.AddToSavedData(SaveData("y", {Vec3(1.5f, -0.25f, 3.0f)}));
    EXPECT_EQ(file(), "x;A;5;True\ny;(1.50, -0.25, 3.00)\n");
    EXPECT_EQ(io->replaces, 0);  // appends only
}

TEST_F(SaveManagerTest, SavingAnIdAgainReplacesItsLineInPlaceButNotTheHeldRecord) {
    open("player_stats;1;100;1\n");
    store.AddToSavedData(SaveData("x", {"first", 1}));
    store.AddToSavedData(SaveData("z", {"other"}));
    // x is already held, so its line changes where it stands, ahead of z. Lookups keep giving the
    // first values.
    store.AddToSavedData(SaveData("x", {"second", 2}));
    EXPECT_EQ(file(), "player_stats;1;100;1\nx;second;2\nz;other\n");
    SaveData held;
    ASSERT_TRUE(store.TryGetSavedDataByID("x", held));
    EXPECT_EQ(held, SaveData("x", {"first", 1}));
    EXPECT_THAT(heldIds(), ElementsAre("player_stats", "x", "z"));
}

TEST_F(SaveManagerTest, ARecordWithoutValuesReadsBackWithOneEmptyValue) {
    open("");
    store.AddToSavedData(SaveData("enviorment_manager", {}));
    EXPECT_EQ(file(), "enviorment_manager;\n");
    // A second store on the same file shows what was really written. The values differ from the
    // saved record, because the semicolon after the ID reads as one empty value.
    SaveManager next{io};
    next.Open(path);
    SaveData read;
    ASSERT_TRUE(next.TryGetSavedDataByID("enviorment_manager", read));
    EXPECT_EQ(read, SaveData("enviorment_manager", {""}));
}

TEST_F(SaveManagerTest, ReadingKeepsFileOrderAndGivesTextValues) {
    open("player_stats;3;250;2\n12;rock_2_1;(1.00, 2.00, 0.00)\nd_4;dynamite;True\n");
    store.AddToSavedData(SaveData("13", {"gem_Red_Small", 7}));
    EXPECT_THAT(heldIds(), ElementsAre("player_stats", "12", "d_4", "13"));
    EXPECT_EQ(store.GetAllSavedData()[2], SaveData("d_4", {"dynamite", "True"}));
}

TEST_F(SaveManagerTest, GetDataByStrTypeMatchesTheFirstValueInOrder) {
    // Only 1 and 3 match here, and 5 joins them below. The record lonely has no values, 4 has the
    // text in its second value and the last line has it as its ID.
    open("1;rock_1_1;a\n2;gem_Blue_Large\n3;rock_1_1;b\nlonely\n4;x;rock_1_1\nrock_1_1;\n");
    store.AddToSavedData(SaveData("5", {"rock_1_1", 9}));
    const auto rocks = store.GetDataByStrType("rock_1_1");
    std::vector<std::string> ids;
    for (const auto& r : rocks) ids.push_back(r.ID);
    EXPECT_THAT(ids, ElementsAre("1", "3", "5"));
    // The empty type matches the empty first value of the last line, but not lonely, which has no
    // first value. The next check shows that a part of the text is no match.
    EXPECT_THAT(store.GetDataByStrType(""), ElementsAre(SaveData("rock_1_1", {""})));
    EXPECT_THAT(store.GetDataByStrType("rock"), IsEmpty());
}

TEST_F(SaveManagerTest, DeleteByIdRemovesTheLineAndTheHeldRecord) {
    open("a;1\nb;2\nc;3\n");
    store.DeleteData("b");
    EXPECT_EQ(file(), "a;1\nc;3\n");
    EXPECT_THAT(heldIds(), ElementsAre("a", "c"));
    SaveData gone;
    EXPECT_FALSE(store.TryGetSavedDataByID("b", gone));
    store.DeleteData("nothing");
    EXPECT_EQ(file(), "a;1\nc;3\n");
    // Gone from memory, so saving it again is a new record at the end.
    store.AddToSavedData(SaveData("b", {4}));
    EXPECT_EQ(file(), "a;1\nc;3\nb;4\n");
}

TEST_F(SaveManagerTest, DeleteByIdsChangesOnlyTheFile) {
    open("a;1\nb;2\nc;3\nd;4\n");
    store.DeleteData(std::vector<std::string>{"d", "missing", "b"});
    EXPECT_EQ(file(), "a;1\nc;3\n");
    EXPECT_THAT(heldIds(), ElementsAre("a", "b", "c", "d"));
    // Still held, so a save of a deleted ID finds no line and writes nothing.
    store.AddToSavedData(SaveData("b", {9}));
    EXPECT_EQ(file(), "a;1\nc;3\n");
}

TEST_F(SaveManagerTest, DeleteByIdsRemovesTheLastLine) {
    open("a;1\nb;2\n");
    store.DeleteData(std::vector<std::string>{"b"});
    EXPECT_EQ(file(), "a;1\n");
}

TEST_F(SaveManagerTest, DeleteByIdsTakesOneLinePerListedId) {
    open("x;1\ny;2\nx;3\nx;4\n");
    // The first entry takes x;1 and the second x;3, the first x line then left, so x;4 stays.
    store.DeleteData(std::vector<std::string>{"x", "x"});
    EXPECT_EQ(file(), "y;2\nx;4\n");
    const int before = io->replaces;
    store.DeleteData(std::vector<std::string>{"missing"});
    EXPECT_EQ(io->replaces, before);  // nothing to delete, nothing written
}

TEST_F(SaveManagerTest, ResetKeepsTheFirstTwoLinesAndTheTray) {
    // The tray is kept although it is the fourth line, and tray_x is dropped because the whole ID
    // has to match.
    open(
        "player_stats;1;2\ngame_manager;3\n11;rock_1_1\ntray;2;(0.00, 1.00, "
        "0.00)\n12;gem_Red_Small\n"
        "tray_x;1\n");
    store.ResetDataFile();
    EXPECT_EQ(file(), "player_stats;1;2\ngame_manager;3\ntray;2;(0.00, 1.00, 0.00)\n");
    EXPECT_THAT(heldIds(),
                ElementsAre("player_stats", "game_manager", "11", "tray", "12", "tray_x"));
}

TEST_F(SaveManagerTest, ResetKeepsTheSurvivingRecordsByTheirIdsWhereverTheyStand) {
    struct Case {
        const char* name;
        const char* file;
        const char* after;
    };
    // The surviving lines are written as player_stats, game_manager, tray, whatever their order in
    // the file. Of a repeated ID only the first line is kept, so the file agrees with what a
    // lookup returns.
    const Case cases[] = {
        {"in another order, below level records",
         "11;rock_1_1\ntray;1\n12;gem_Red_Small\ngame_manager;0\nplayer_stats;3;90;3\n",
         "player_stats;3;90;3\ngame_manager;0\ntray;1\n"},
        {"repeated IDs: the first line of each, the one the store reads",
         "player_stats;2;5;2\ntray;1\nplayer_stats;1;0;1\ntray;2\n",
         "player_stats;2;5;2\ntray;1\n"},
        {"nothing that survives", "11;rock_1_1\nenviorment_manager;\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.file);
        store.ResetDataFile();
        EXPECT_EQ(file(), c.after);
        // A second reset finds nothing to do.
        const int replaces = io->replaces;
        store.ResetDataFile();
        EXPECT_EQ(io->replaces, replaces);
    }
}

TEST_F(SaveManagerTest, ResetOfAOneLineFileLeavesThatLine) {
    open("player_stats;1;2\n");
    // IDs that the reset would keep but the file lacks get no line of their own.
    store.ResetDataFile();
    EXPECT_EQ(file(), "player_stats;1;2\n");
}

TEST_F(SaveManagerTest, AfterAResetOnlySurvivingRecordsAreStillReplaced) {
    open("player_stats;1;2\ngame_manager;3\n");
    store.AddToSavedData(SaveData("11", {"rock_1_1", Vec3(1, 2, 3)}));
    store.ResetDataFile();
    // Record 11 is still held, so this save counts as a replacement, but the reset removed its
    // line and nothing is written. The line of player_stats survived, so its save below goes
    // through.
    store.AddToSavedData(SaveData("11", {"rock_1_1", Vec3(4, 5, 6)}));
    EXPECT_EQ(file(), "player_stats;1;2\ngame_manager;3\n");
    store.AddToSavedData(SaveData("player_stats", {2, 500}));
    EXPECT_EQ(file(), "player_stats;2;500\ngame_manager;3\n");
    // Held but without a line: deleting only forgets it.
    store.DeleteData("11");
    EXPECT_EQ(file(), "player_stats;2;500\ngame_manager;3\n");
    SaveData gone;
    EXPECT_FALSE(store.TryGetSavedDataByID("11", gone));
}

TEST_F(SaveManagerTest, SavingAnUnchangedRecordWritesNothing) {
    open("player_stats;1;2\n");
    // The held values are the texts "1" and "2" and the new ones are numbers, but both give the
    // line player_stats;1;2, so no rewrite is made.
    store.AddToSavedData(SaveData("player_stats", {1, 2}));
    EXPECT_EQ(io->replaces, 0);
    store.AddToSavedData(SaveData("player_stats", {1, 3}));
    EXPECT_EQ(io->replaces, 1);
}

TEST_F(SaveManagerTest, LineEditorReplacesAndDeletesLinesOfTheSaveFile) {
    open("a;1\nb;2\nc;3\n");
    // Lines count from 0, so index 1 is b;2. With true as the last argument the line is deleted
    // and the text passed in is not used.
    EXPECT_TRUE(store.LineEditor(path, "q;9", 1, false));
    EXPECT_EQ(file(), "a;1\nq;9\nc;3\n");
    EXPECT_TRUE(store.LineEditor(path, "ignored", 0, true));
    EXPECT_EQ(file(), "q;9\nc;3\n");
    // The image follows the edit: "q" now has a line, "b" has none.
    store.DeleteData(std::vector<std::string>{"q", "b"});
    EXPECT_EQ(file(), "c;3\n");
}

TEST_F(SaveManagerTest, LineEditorRefusesLinesThatDoNotExist) {
    open("a;1\n");
    // Index 1 is already one past the only line.
    EXPECT_FALSE(store.LineEditor(path, "x;1", 1, false));
    EXPECT_FALSE(store.LineEditor(path, "x;1", -1, true));
    // The index is valid here, but the text would turn one line into two and shift those after it.
    EXPECT_FALSE(store.LineEditor(path, "x;1\ny;2", 0, false));
    EXPECT_EQ(file(), "a;1\n");
}

TEST_F(SaveManagerTest, LineEditorEditsOtherFilesThroughTheirContent) {
    open("a;1\n");
    const std::string other = folder.file("other.data");
    writeWhole(other, "k;1\r\nl;2\nm;3");
    // A file other than the save file is read, edited and written back whole. The \r\n therefore
    // becomes \n, and the open last line gets its line end.
    EXPECT_TRUE(store.LineEditor(other, "", 1, true));
    EXPECT_EQ(readWhole(other), "k;1\nm;3\n");
    EXPECT_FALSE(store.LineEditor(folder.file("absent.data"), "x", 0, false));
    EXPECT_EQ(file(), "a;1\n");
}

TEST_F(SaveManagerTest, ReadFileStartsAgainFromTheFile) {
    open("a;1\n");
    store.AddToSavedData(SaveData("b", {2}));
    // This leaves a held without a line, while b has one. Reading again builds the held records
    // from the file alone, so only b remains.
    store.DeleteData(std::vector<std::string>{"a"});
    store.ReadFile();
    EXPECT_THAT(heldIds(), ElementsAre("b"));
}

}  // namespace
}  // namespace rf::test
