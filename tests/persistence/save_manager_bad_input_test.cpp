// Damaged save files and failing writes: the store never crashes, keeps every good record and
// says in the log what it did.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "persistence/object_numbers.h"
#include "persistence/save_manager.h"
#include "tests/persistence/faulty_io.h"

namespace rf::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace fs = std::filesystem;

// Fixture with a store on a file in a temporary folder. Members are initialised in declaration
// order, so folder has to stand before path and io before store, which use them. The test shares
// io with the store and can switch its failures on and off while the store is open.
class SaveManagerBadInputTest : public ::testing::Test {
protected:
    // Opens the store on `content` and returns what it logged.
    std::string open(const std::string& content) {
        writeWhole(path, content);
        return openLogged();
    }
    // Opens whatever already stands at path, for tests that put something other than a plain file
    // there. Only one stderr capture can run at a time, so each helper ends its own before it
    // returns.
    std::string openLogged() {
        ::testing::internal::CaptureStderr();
        store.Open(path);
        return ::testing::internal::GetCapturedStderr();
    }
    template <class F>
    std::string logged(F&& f) {
        ::testing::internal::CaptureStderr();
        f();
        return ::testing::internal::GetCapturedStderr();
    }
    std::vector<std::string> heldIds() const {
        std::vector<std::string> ids;
        for (const SaveData& d : store.GetAllSavedData()) ids.push_back(d.ID);
        return ids;
    }
    std::string file() const { return readWhole(path); }

    TempFolder folder;
    std::string path = folder.file("save_data.data");
    std::shared_ptr<FaultyIo> io = std::make_shared<FaultyIo>();
    SaveManager store{io};
};

TEST_F(SaveManagerBadInputTest, AnOpenLastLineIsReadAndEndedBeforeTheNextAppend) {
    EXPECT_THAT(open("a;1\nb;2"), HasSubstr("no line end"));
    EXPECT_THAT(heldIds(), ElementsAre("a", "b"));
    EXPECT_EQ(store.GetAllSavedData()[1], SaveData("b", {"2"}));
    // The store has to end the line b;2 before it appends, or the file would hold b;2c;3 as a
    // single line. The second append below shows that the line end is supplied only once.
    store.AddToSavedData(SaveData("c", {3}));
    EXPECT_EQ(file(), "a;1\nb;2\nc;3\n");
    store.AddToSavedData(SaveData("d", {4}));
    EXPECT_EQ(file(), "a;1\nb;2\nc;3\nd;4\n");
}

TEST_F(SaveManagerBadInputTest, WindowsLineEndsLeaveNoCarriageReturnInValues) {
    open("player_stats;1;100\r\ntray;3\r\n");
    SaveData stats;
    ASSERT_TRUE(store.TryGetSavedDataByID("player_stats", stats));
    EXPECT_EQ(stats, SaveData("player_stats", {"1", "100"}));
    // Replacing a line writes the whole file again from the split lines, so the \r also disappears
    // from player_stats, which was not saved here.
    store.AddToSavedData(SaveData("tray", {4}));
    EXPECT_EQ(file(), "player_stats;1;100\ntray;4\n");
}

TEST_F(SaveManagerBadInputTest, BlankLinesAreSkippedAndDoNotCountForTheReset) {
    // One blank line stands at the top, two after player_stats and one at the end. If they counted
    // as lines, a reset going by position would keep the wrong ones.
    EXPECT_THAT(open("\nplayer_stats;1\n\n\ngame_manager;2\n3;rock_1_1\n\n"),
                HasSubstr("4 blank line(s)"));
    EXPECT_THAT(heldIds(), ElementsAre("player_stats", "game_manager", "3"));
    store.ResetDataFile();
    EXPECT_EQ(file(), "player_stats;1\ngame_manager;2\n");
}

TEST_F(SaveManagerBadInputTest, ALineWithoutSemicolonAfterTheFirstRecordIsARecordWithoutValues) {
    // Before the first record such a line is skipped as junk. Here a record precedes it, so its
    // whole text becomes an ID, and it must survive the rewrite that deletes 5.
    open("4;gem_Red_Small\ngarbage here\n5;rock_1_1;(1.00, 2.00, 3.00)\n");
    EXPECT_EQ(store.GetAllSavedData()[1], SaveData("garbage here", {}));
    EXPECT_THAT(store.GetDataByStrType("rock_1_1"),
                ElementsAre(SaveData("5", {"rock_1_1", "(1.00, 2.00, 3.00)"})));
    store.DeleteData("5");
    EXPECT_EQ(file(), "4;gem_Red_Small\ngarbage here\n");
}

TEST_F(SaveManagerBadInputTest, ByteOrderMarksAndJunkBeforeTheFirstRecordAreSkippedWithALogLine) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string top;
        const char* logged;
    };
    // Junk is counted by line: "written by hand" and ";;" make two, the second because its ID is
    // empty. In the last case only "# notes" counts, not the mark or the blank lines.
    const Case cases[] = {
        {"a byte-order mark", "\xEF\xBB\xBF", "byte-order mark"},
        {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF", "byte-order mark"},
        {"a damaged first line", "\xFF\xFEpl\x01yer_st\n", "1 line(s) of junk"},
        {"text without a record", "written by hand\n;;\n", "2 line(s) of junk"},
        {"a mark, blank lines and junk", "\xEF\xBB\xBF\n\n# notes\n", "1 line(s) of junk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THAT(open(c.top + "game_manager;2\nplayer_stats;4;70;4\n11;rock_1_1\n"),
                    HasSubstr(c.logged));
        EXPECT_THAT(heldIds(), ElementsAre("game_manager", "player_stats", "11"));
        // The reset finds records by ID. If a byte-order mark stayed attached to game_manager, the
        // ID would not match and the record would be lost here.
        store.ResetDataFile();
        EXPECT_EQ(file(), "player_stats;4;70;4\ngame_manager;2\n");
    }
}

TEST_F(SaveManagerBadInputTest, ZeroBytesOfATornAppendAreDropped) {
    using namespace std::string_literals;
    EXPECT_THAT(open("a;1\n"s + "\0\0\0\0"s), HasSubstr("1 damaged line(s)"));
    EXPECT_THAT(heldIds(), ElementsAre("a"));
    // The ID is held, so this save rewrites the file, and the zero bytes go with the old content.
    store.AddToSavedData(SaveData("a", {2}));
    EXPECT_EQ(file(), "a;2\n");
}

TEST_F(SaveManagerBadInputTest, AFolderInPlaceOfTheFileIsKeptAsideWholeBeforeTheFirstWrite) {
    fs::create_directory(path);
    writeWhole(path + "/inside", "keep");
    EXPECT_THAT(openLogged(), HasSubstr("is not a file"));
    EXPECT_THAT(store.GetAllSavedData(), IsEmpty());
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_THAT(logged([&] { store.AddToSavedData(SaveData("player_stats", {1})); }),
                HasSubstr("as " + path + ".kept-1"));
    EXPECT_EQ(store.problem(), SaveProblem::None);
    store.AddToSavedData(SaveData("player_stats", {2}));
    EXPECT_EQ(file(), "player_stats;2\n");
    EXPECT_EQ(readWhole(path + ".kept-1/inside"), "keep");
}

TEST_F(SaveManagerBadInputTest, AFileThatCouldNotBeReadIsNotReplaced) {
    // A path below a plain file cannot be read (nor made); the store must not try to replace it.
    writeWhole(folder.file("plain"), "x");
    path = folder.file("plain") + "/save_data.data";
    EXPECT_THAT(openLogged(), HasSubstr("cannot read save file"));
    store.AddToSavedData(SaveData("a", {1}));
    EXPECT_EQ(io->replaces, 0);
    EXPECT_EQ(readWhole(folder.file("plain")), "x");
}

TEST_F(SaveManagerBadInputTest, AFailedRewriteKeepsTheOldFileAndIsMadeGoodByTheNextWrite) {
    open("player_stats;1;100\ngame_manager;1\n");
    io->failSync = true;
    EXPECT_THAT(logged([&] {
                    // Replacing a held ID rewrites the file through a temporary one. The failed
                    // flush stops this before the old content is touched, and the temporary file
                    // is cleaned up.
                    store.AddToSavedData(SaveData("player_stats", {2, 200}));
                }),
                HasSubstr("the old file is kept"));
    EXPECT_EQ(file(), "player_stats;1;100\ngame_manager;1\n");
    EXPECT_FALSE(fs::exists(FileIo::temporaryPath(path)));
    io->failSync = false;
    // A new record would normally just be appended, but the file still lacks the failed change.
    // This write has to bring both, so player_stats;2;200 appears although only 7 is saved here.
    store.AddToSavedData(SaveData("7", {"rock_1_1"}));
    EXPECT_EQ(file(), "player_stats;2;200\ngame_manager;1\n7;rock_1_1\n");
}

TEST_F(SaveManagerBadInputTest, ATornAppendIsRepairedByTheNextWrite) {
    open("player_stats;1;100\n");
    io->failWrite = true;
    io->writeBudget = 4;  // "7;ro" reaches the file, then the disk is full
    EXPECT_THAT(logged([&] { store.AddToSavedData(SaveData("7", {"rock_1_1"})); }),
                HasSubstr("cannot append"));
    EXPECT_EQ(file(), "player_stats;1;100\n7;ro");
    io->failWrite = false;
    // The file ends in the torn text 7;ro, so a plain append would give 7;ro8;rock_1_1. The store
    // writes the lines again in full, which completes record 7 too.
    store.AddToSavedData(SaveData("8", {"rock_1_1"}));
    EXPECT_EQ(file(), "player_stats;1;100\n7;rock_1_1\n8;rock_1_1\n");
}

TEST_F(SaveManagerBadInputTest, RecordsThatWouldBreakTheLineFormatAreRefused) {
    open("a;1\n");
    // A semicolon or line break inside an ID or a value would read back as another field or
    // another record. The last entry uses an ID that is already held, so a refused replacement
    // must leave its line as it was.
    const SaveData bad[] = {
        SaveData("b;c", {1}), SaveData("b", {"x;y"}), SaveData("b", {"two\nlines"}),
        SaveData("b\r", {}),  SaveData("a", {"x;y"}),
    };
    for (const SaveData& record : bad)
        EXPECT_THAT(logged([&] { store.AddToSavedData(record); }), HasSubstr("not saved"));
    EXPECT_EQ(file(), "a;1\n");
    EXPECT_THAT(heldIds(), ElementsAre("a"));
}

TEST_F(SaveManagerBadInputTest, ValuesOfTheWrongTypeAreHandedOutAsText) {
    // The store does not parse values when it loads them, so a number too large for 32 bits or a
    // vector with two components cannot make the reading fail.
    open("player_stats;lots;99999999999999;(1, 2)\n");
    SaveData stats;
    ASSERT_TRUE(store.TryGetSavedDataByID("player_stats", stats));
    EXPECT_EQ(stats, SaveData("player_stats", {"lots", "99999999999999", "(1, 2)"}));
}

TEST_F(SaveManagerBadInputTest, ALeftoverTemporaryFileIsRemovedOnOpen) {
    // Stands for a rewrite that stopped before its content took the place of the save file. The
    // save file is still whole, so the leftover is removed and not used.
    writeWhole(FileIo::temporaryPath(path), "half a");
    EXPECT_THAT(open("a;1\n"), HasSubstr("interrupted save"));
    EXPECT_FALSE(fs::exists(FileIo::temporaryPath(path)));
    EXPECT_EQ(file(), "a;1\n");
}

TEST_F(SaveManagerBadInputTest, NumbersInTheFileAreNeverHandedToNewObjects) {
    ObjectNumbers& numbers = ObjectNumbers::game();
    // The file is built relative to the number just handed out, so the test does not depend on
    // where the counter stands.
    const std::int32_t base = numbers.next();
    std::string content = "player_stats;1\n";
    for (int i = 1; i <= 5; ++i) content += std::to_string(base + i) + ";rock_1_1\n";
    content += "d_" + std::to_string(base + 7) + ";dynamite\n";
    content += "d_x;dynamite\n12abc;gem_Red_Small\n";
    open(content);
    for (int i = 0; i < 4; ++i) {
        const std::int32_t n = numbers.next();
        // With a base of 10 the file uses 11 to 15 as plain IDs and 17 behind the d_ prefix, which
        // leaves 16 or anything from 18 up. The IDs d_x and 12abc must not disturb this.
        EXPECT_TRUE(n == base + 6 || n > base + 7) << n;
    }
}

}  // namespace
}  // namespace rf::test
