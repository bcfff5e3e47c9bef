// When progress cannot be saved, the store says why, keeps the old file whole, and catches up at
// the first change after the fault is gone. A save file that is a link stays a link.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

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
    const std::string old = "player_stats;3;700;3\ngame_manager;2\n";
    writeWhole(path, old);
    auto io = std::make_shared<FaultyIo>();
    io->failRead = true;
    SaveManager store{io};
    store.Open(path);
    EXPECT_EQ(store.problem(), SaveProblem::Unreadable);
    io->failRead = false;
    store.AddToSavedData(SaveData("player_stats", {1, 0, 1}));
    {
        SaveEvent event(&store);
        store.AddToSavedData(SaveData("11", {"rock_1_1"}));
    }
    store.onApplicationPause(true);
    EXPECT_EQ(store.problem(), SaveProblem::Unreadable);
    EXPECT_EQ(readWhole(path), old);
    EXPECT_EQ(io->replaces, 0);
    SaveData stats;
    EXPECT_TRUE(store.TryGetSavedDataByID("player_stats", stats));
}

// What stands in the save's place and is not a save of the game is moved aside, whole, before
// the first write puts a plain save there; a save of ours, or an empty file, is not.
TEST(SaveStoreFaults, WhatIsNoSaveOfOursIsKeptAsideBeforeTheFirstWrite) {
    const std::string save = "player_stats;3;700;3\ngame_manager;2\n";
    std::string utf16 = "\xFF\xFE";
    for (const char c : save) utf16 += std::string{c, '\0'};
    struct Case {
        const char* name;
        std::function<void(const TempFolder&, const std::string& path)> make;
        bool keptAside;
    };
    const Case cases[] = {
        {"a save re-encoded as UTF-16",
         [&](const TempFolder&, const std::string& path) { writeWhole(path, utf16); }, true},
        {"a file of another program",
         [](const TempFolder&, const std::string& path) { writeWhole(path, "volume=7\nname;x\n"); },
         true},
        {"a folder",
         [](const TempFolder&, const std::string& path) {
             fs::create_directory(path);
             writeWhole(path + "/inside", "kept");
         },
         true},
        {"a link to a notes file outside the data folder",
         [](const TempFolder& f, const std::string& path) {
             writeWhole(f.file("notes.txt"), "buy rope; call home\n");
             fs::create_symlink(f.file("notes.txt"), path);
         },
         true},
        {"a link to nothing outside the data folder",
         [](const TempFolder& f, const std::string& path) {
             fs::create_symlink(f.file("elsewhere/save"), path);
         },
         true},
        {"a link to nothing inside the data folder",
         [](const TempFolder& f, const std::string& path) {
             fs::create_symlink("real.data", path);
             (void)f;
         },
         false},
        {"a save of ours",
         [&](const TempFolder&, const std::string& path) { writeWhole(path, save); }, false},
        {"an empty file", [](const TempFolder&, const std::string& path) { writeWhole(path, ""); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder outside;
        fs::create_directory(outside.file("data"));
        const std::string path = outside.file("data/save_data.data");
        c.make(outside, path);
        const std::string before = fs::is_regular_file(path) ? readWhole(path) : "";
        auto io = std::make_shared<FaultyIo>();
        SaveManager store{io};
        store.Open(path);
        EXPECT_EQ(store.problem(), SaveProblem::None);
        const std::string aside = path + ".kept-1";
        auto isThere = [](const std::string& p) {
            return fs::symlink_status(p).type() != fs::file_type::not_found;
        };
        EXPECT_FALSE(isThere(aside));
        store.AddToSavedData(SaveData("player_stats", {1, 40, 1}));
        EXPECT_EQ(isThere(aside), c.keptAside);
        EXPECT_EQ(store.noteCount(), c.keptAside ? 1 : 0);
        EXPECT_NE(readWhole(path).find("player_stats;1;40;1\n"), std::string::npos);
        if (!c.keptAside) continue;
        EXPECT_FALSE(fs::is_symlink(path));
        EXPECT_TRUE(fs::is_regular_file(path));
        EXPECT_EQ(store.note(), "The old file is kept as save_data.data.kept-1.");
        if (fs::is_regular_file(aside) && !fs::is_symlink(aside)) {
            EXPECT_EQ(readWhole(aside), before);
        }
        EXPECT_FALSE(fs::exists(outside.file("elsewhere")));
        if (fs::exists(outside.file("notes.txt"))) {
            EXPECT_EQ(readWhole(outside.file("notes.txt")), "buy rope; call home\n");
        }
        if (fs::is_directory(aside)) {
            EXPECT_EQ(readWhole(aside + "/inside"), "kept");
        }
    }
}

// A huge file costs no more than the read limit: the store reads its start, keeps the records
// there, and keeps the whole file aside before its first write.
TEST(SaveStoreFaults, AHugeFileIsReadOnlyUpToTheLimitAndKeptAsideWhole) {
    class CountingIo : public FaultyIo {
    public:
        mutable std::size_t bytesRead = 0;

    protected:
        bool readAll(int fd, std::string& out, std::size_t limit) const override {
            const bool ok = FileIo::readAll(fd, out, limit);
            bytesRead += out.size();
            return ok;
        }
    };
    TempFolder folder;
    const std::string path = folder.file("save_data.data");
    std::string file = "player_stats;3;700;3\ngame_manager;2\n";
    const std::string block = "1234567;rock_1_1;(1.00, 2.00, 0.00);(1.00, 1.00, 1.00);2;0\n";
    while (file.size() < SaveManager::kReadLimit * 3) file += block;
    writeWhole(path, file);
    auto io = std::make_shared<CountingIo>();
    SaveManager store{io};
    store.Open(path);
    EXPECT_LE(io->bytesRead, SaveManager::kReadLimit + 1);
    EXPECT_EQ(store.noteCount(), 1);
    SaveData stats;
    ASSERT_TRUE(store.TryGetSavedDataByID("player_stats", stats));
    EXPECT_EQ(stats.Data.at(1).text(), "700");
    for (const SaveData& record : store.GetAllSavedData())
        EXPECT_EQ(record.Data.size(), record.ID == "game_manager"   ? 1u
                                      : record.ID == "player_stats" ? 3u
                                                                    : 5u);

    store.AddToSavedData(SaveData("player_stats", {3, 710, 3}));
    EXPECT_EQ(fs::file_size(path + ".kept-1"), file.size());
    EXPECT_EQ(readWhole(path).substr(0, 21), "player_stats;3;710;3\n");
    EXPECT_LE(fs::file_size(path), SaveManager::kReadLimit);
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
