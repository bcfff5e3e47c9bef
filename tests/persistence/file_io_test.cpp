#include <gtest/gtest.h>

#include <filesystem>

#include "tests/persistence/faulty_io.h"

namespace rf::test {
namespace {

namespace fs = std::filesystem;

class FileIoTest : public ::testing::Test {
protected:
    // The folder must be declared before path, which is built from it during construction.
    TempFolder folder;
    std::string path = folder.file("save_data.data");
    FaultyIo io;
};

TEST_F(FileIoTest, ReplaceLeavesTheNewContentAndNoTemporaryFile) {
    writeWhole(path, "old;1\n");
    ASSERT_TRUE(io.replace(path, "new;2\n"));
    EXPECT_EQ(readWhole(path), "new;2\n");
    EXPECT_FALSE(fs::exists(FileIo::temporaryPath(path)));
}

TEST_F(FileIoTest, ReplaceCreatesAMissingFile) {
    ASSERT_TRUE(io.replace(path, "a;\n"));
    EXPECT_EQ(readWhole(path), "a;\n");
}

// Each step of the replacement failing in turn: the old file must survive untouched and the
// temporary file must not be left behind.
TEST_F(FileIoTest, AFailedReplaceKeepsTheOldFileWhole) {
    const struct {
        const char* step;
        // A pointer to the flag lets one loop body switch on a different fault each time.
        bool FaultyIo::*flag;
    } steps[] = {
        {"write", &FaultyIo::failWrite},
        {"flush", &FaultyIo::failSync},
        {"rename", &FaultyIo::failRename},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        writeWhole(path, "player_stats;1;100\ngame_manager;2\n");
        // A new layer for each step keeps the faults apart, so just one flag is set at a time.
        FaultyIo faulty;
        // Matters only for the write step: five bytes, "playe", reach the temporary file before
        // the failure, leaving something real to clean up.
        faulty.writeBudget = 5;
        faulty.*(s.flag) = true;
        EXPECT_FALSE(faulty.replace(path, "player_stats;9;999\n"));
        EXPECT_EQ(readWhole(path), "player_stats;1;100\ngame_manager;2\n");
        EXPECT_FALSE(fs::exists(FileIo::temporaryPath(path)));
    }
}

TEST_F(FileIoTest, ReplaceOverwritesALeftoverTemporaryFile) {
    // The leftover is longer than the new text, so opening it without truncating would leave its
    // tail behind "a;1".
    writeWhole(FileIo::temporaryPath(path), "torn;line;from;a;crash;that;was;much;longer");
    ASSERT_TRUE(io.replace(path, "a;1\n"));
    EXPECT_EQ(readWhole(path), "a;1\n");
}

TEST_F(FileIoTest, RemoveLeftoverDeletesOnlyTheTemporaryFile) {
    writeWhole(path, "a;1\n");
    writeWhole(FileIo::temporaryPath(path), "half");
    io.removeLeftover(path);
    EXPECT_FALSE(fs::exists(FileIo::temporaryPath(path)));
    EXPECT_EQ(readWhole(path), "a;1\n");
}

TEST_F(FileIoTest, ReadTellsMissingFromUnreadable) {
    EXPECT_EQ(io.read(path).status, FileIo::ReadStatus::Missing);
    fs::create_directory(path);
    const auto folderRead = io.read(path);
    EXPECT_EQ(folderRead.status, FileIo::ReadStatus::NotAFile);
    EXPECT_FALSE(folderRead.error.empty());
    const std::string underAFile = folder.file("plain") + "/save_data.data";
    writeWhole(folder.file("plain"), "x");
    EXPECT_EQ(io.read(underAFile).status, FileIo::ReadStatus::Unreadable);
}

TEST_F(FileIoTest, ReadReturnsTheWholeContent) {
    std::string big;
    // Roughly 670 KB, so a read that stops after one modest buffer would be noticed.
    for (int i = 0; i < 20000; ++i) big += std::to_string(i) + ";rock_1_1;(1.00, 2.00, 3.00)\n";
    writeWhole(path, big);
    const auto r = io.read(path);
    ASSERT_EQ(r.status, FileIo::ReadStatus::Ok);
    EXPECT_EQ(r.content, big);
}

TEST_F(FileIoTest, ReadStopsAtTheLimitAndSaysSo) {
    const std::size_t limit = 100000;
    const std::pair<std::size_t, bool> sizes[] = {
        {limit - 1, false}, {limit, false}, {limit + 1, true}, {limit * 5, true}};
    for (const auto& [size, truncated] : sizes) {
        SCOPED_TRACE(size);
        writeWhole(path, std::string(size, 'x'));
        const auto r = io.read(path, limit);
        ASSERT_EQ(r.status, FileIo::ReadStatus::Ok);
        EXPECT_EQ(r.truncated, truncated);
        EXPECT_EQ(r.content.size(), std::min(size, limit));
    }
}

TEST_F(FileIoTest, KeepAsideTakesANameNothingHasYet) {
    writeWhole(path, "first");
    writeWhole(path + ".kept-1", "older");
    EXPECT_EQ(io.keepAside(path), path + ".kept-2");
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(readWhole(path + ".kept-1"), "older");
    EXPECT_EQ(readWhole(path + ".kept-2"), "first");
    EXPECT_EQ(io.keepAside(path), "");
}

TEST_F(FileIoTest, AppendAddsToTheEndAndCreatesTheFile) {
    ASSERT_TRUE(io.append(path, "a;1\n"));
    ASSERT_TRUE(io.append(path, "b;2\n"));
    EXPECT_EQ(readWhole(path), "a;1\nb;2\n");
}

TEST_F(FileIoTest, WritesIntoAFolderThatIsMissingFailWithoutThrowing) {
    const std::string nowhere = folder.file("missing") + "/save_data.data";
    EXPECT_FALSE(io.append(nowhere, "a;\n"));
    EXPECT_FALSE(io.replace(nowhere, "a;\n"));
    EXPECT_FALSE(io.create(nowhere));
}

}  // namespace
}  // namespace rf::test
