// The log file keeps to its cap with one old file beside it, and leaves the disk's last room to
// the save.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/log.h"
#include "tests/support/temp_folder.h"

namespace rf::test {
namespace {

namespace fs = std::filesystem;

class LogFileTest : public ::testing::Test {
protected:
    void SetUp() override { log::setEchoToStderr(false); }
    void TearDown() override {
        log::setFile("");
        log::setEchoToStderr(true);
    }
    TempFolder folder{"rf_log"};
    std::string path = folder.file("rockface.log");
};

TEST_F(LogFileTest, AFullFileBecomesTheOldOneAndTheOneBeforeGoes) {
    constexpr std::size_t kCap = 1000;
    log::setFile(path, {kCap, 0});
    // 30-byte lines: 33 fit a file; 200 lines fill six files, of which two are kept.
    for (int i = 0; i < 200; ++i) log::info("line {:03} of the developer log", i);
    ASSERT_TRUE(fs::exists(path));
    ASSERT_TRUE(fs::exists(path + ".1"));
    EXPECT_FALSE(fs::exists(path + ".2"));
    EXPECT_LE(fs::file_size(path), kCap);
    EXPECT_LE(fs::file_size(path + ".1"), kCap);
    EXPECT_GT(fs::file_size(path + ".1"), kCap - 40);
    // The two files hold the latest lines, in order, the old file first.
    std::vector<std::string> kept = fileLines(path + ".1");
    for (const std::string& line : fileLines(path)) kept.push_back(line);
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[kept.size() - 1 - i],
                  fmt::format("line {:03} of the developer log", 199 - i));

    // A game started again goes on in the same file, within the same cap.
    log::setFile(path, {kCap, 0});
    for (int i = 0; i < 50; ++i) log::info("line {:03} of the developer log", i);
    EXPECT_LE(fs::file_size(path), kCap);
}

TEST_F(LogFileTest, NothingIsWrittenWhenTheDiskHasNoRoomBesidesTheReserve) {
    const auto free = fs::space(folder.path()).available;
    log::setFile(path, {std::size_t(1) << 20, std::size_t(free) + (std::size_t(1) << 30)});
    log::warn("kept away from the disk");
    EXPECT_EQ(fs::file_size(path), 0u);
    log::setFile(path, {std::size_t(1) << 20, 0});
    log::warn("written");
    EXPECT_EQ(readWhole(path), "warning: written\n");
}

}  // namespace
}  // namespace rf::test
