// When progress cannot be saved, the store says why, keeps the old file whole, and catches up at
// the first change after the fault is gone. A save file that is a link stays a link.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "persistence/save_manager.h"
#include "tests/persistence/faulty_io.h"

namespace rf::test {
namespace {

namespace fs = std::filesystem;

// While writes fail, the store's memory moves on and the disk stays behind. The final text shows
// both sides: it has the 1500 and record 11 and lacks game_manager, all changed during the fault.
TEST(SaveStoreFaults, AFailedWriteIsReportedKeepsTheOldFileAndIsRetried) {
    struct Case {
        const char* name;
        int error;
        SaveProblem problem;
    };
    const Case cases[] = {
        {"disk full", ENOSPC, SaveProblem::DiskFull},
        {"quota used up", EDQUOT, SaveProblem::DiskFull},
        {"read-only folder", EACCES, SaveProblem::NoPermission},
        {"read-only file system", EROFS, SaveProblem::NoPermission},
        {"file-size limit", EFBIG, SaveProblem::FileTooLarge},
        {"an input/output error", EIO, SaveProblem::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.file("save_data.data");
        const std::string old = "player_stats;4;980;4\ngame_manager;2\n";
        writeWhole(path, old);
        // The test shares the layer with the store, so faults can be switched on and off while the
        // store is using it.
        auto io = std::make_shared<FaultyIo>();
        SaveManager store{io};
        store.Open(path);
        ASSERT_EQ(store.problem(), SaveProblem::None);

        io->failWrite = true;
        io->writeError = c.error;
        // Five bytes get through before the error. They must land in the temporary file, or the
        // old content would be damaged.
        io->writeBudget = 5;
        store.AddToSavedData(SaveData("player_stats", {4, 1500, 4}));
        EXPECT_EQ(store.problem(), c.problem);
        EXPECT_EQ(readWhole(path), old);
        {
            // The event holds back both changes until its scope closes, so the failing write
            // happens at the closing brace and the checks have to come after it.
            SaveEvent event(&store);
            store.AddToSavedData(SaveData("11", {"rock_1_1"}));
            store.DeleteData("game_manager");
        }
        EXPECT_EQ(store.problem(), c.problem);
        EXPECT_EQ(readWhole(path), old);
        EXPECT_FALSE(fs::exists(FileIo::temporaryPath(path)));

        // The fault goes; the next pause catches up with everything since.
        io->failWrite = false;
        // No new change is made here: pausing alone is enough to write what is still owed.
        store.onApplicationPause(true);
        EXPECT_EQ(store.problem(), SaveProblem::None);
        EXPECT_EQ(readWhole(path), "player_stats;4;1500;4\n11;rock_1_1\n");
    }
}

TEST(SaveStoreFaults, AnUnreadableFileIsReportedAndNeverReplaced) {
    TempFolder folder;
    const std::string path = folder.file("save_data.data");
    fs::create_directory(path);  // stands for a file that exists and cannot be read
    writeWhole(path + "/inside", "kept");
    auto io = std::make_shared<FaultyIo>();
    SaveManager store{io};
    store.Open(path);
    EXPECT_EQ(store.problem(), SaveProblem::Unreadable);
    // A change and a pause would each normally lead to a write, and neither may do so over a file
    // whose content was never read.
    store.AddToSavedData(SaveData("player_stats", {1, 0, 1}));
    store.onApplicationPause(true);
    EXPECT_EQ(store.problem(), SaveProblem::Unreadable);
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(readWhole(path + "/inside"), "kept");
    // The layer counts at its rename step, so zero means that no replacement got that far.
    EXPECT_EQ(io->replaces, 0);
}

TEST(SaveStoreFaults, ASaveFileThatIsALinkKeepsItsLink) {
    struct Case {
        const char* name;
        bool relative;
        bool chained;
    };
    const Case cases[] = {
        {"an absolute link", false, false},
        {"a relative link", true, false},
        {"a link to a link", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        fs::create_directory(folder.file("real"));
        const std::string target = folder.file("real/save_data.data");
        writeWhole(target, "player_stats;1;0;1\n");
        // A relative target is resolved from the folder that holds the link. In the chained case
        // the path runs from save_data.data to middle and on to real/save_data.data.
        std::string pointsTo = c.relative ? "real/save_data.data" : target;
        if (c.chained) {
            fs::create_symlink(pointsTo, folder.file("middle"));
            pointsTo = "middle";
        }
        const std::string link = folder.file("save_data.data");
        fs::create_symlink(pointsTo, link);
        auto io = std::make_shared<FaultyIo>();
        SaveManager store{io};
        store.Open(link);
        store.AddToSavedData(SaveData("player_stats", {2, 50, 2}));
        {
            SaveEvent event(&store);
            store.AddToSavedData(SaveData("11", {"rock_1_1"}));
            // The reset drops record 11, added just before it, but keeps player_stats, as the
            // final content shows.
            store.ResetDataFile();
        }
        // One replacement for the change made outside the event and one for the whole event.
        EXPECT_EQ(io->replaces, 2);
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(readWhole(target), "player_stats;2;50;2\n");
        EXPECT_FALSE(fs::exists(FileIo::temporaryPath(link)));
    }
}

// Events nest, and the count of replacements shows when the disk was really touched.
TEST(SaveStoreFaults, AnEventWritesOnceWhenItsOutermostPartEnds) {
    TempFolder folder;
    const std::string path = folder.file("save_data.data");
    writeWhole(path, "player_stats;1;0;1\n12;gem_Red_Small\n13;gem_Red_Small\n");
    auto io = std::make_shared<FaultyIo>();
    SaveManager store{io};
    store.Open(path);
    {
        SaveEvent sale(&store);
        store.AddToSavedData(SaveData("player_stats", {1, 20, 1}));
        {
            SaveEvent inner(&store);
            store.AddToSavedData(SaveData("gem_shop", {20}));
        }
        // Closing the inner event writes nothing, because the outer one is still open.
        EXPECT_EQ(io->replaces, 0);
        store.DeleteData(std::vector<std::string>{"12", "13"});
        EXPECT_EQ(readWhole(path), "player_stats;1;0;1\n12;gem_Red_Small\n13;gem_Red_Small\n");
    }
    EXPECT_EQ(io->replaces, 1);
    EXPECT_EQ(readWhole(path), "player_stats;1;20;1\ngem_shop;20\n");
    {
        SaveEvent nothing(&store);
        // The shop record already holds 20. Storing an equal value leaves nothing to write, so the
        // count stays at 1 when this event closes.
        store.AddToSavedData(SaveData("gem_shop", {20}));
    }
    EXPECT_EQ(io->replaces, 1);
}

}  // namespace
}  // namespace rf::test
