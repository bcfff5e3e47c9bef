#include <gtest/gtest.h>

#include "platform/core/file_written.h"
#include "tests/persistence/faulty_io.h"

namespace rf::test {
namespace {

// The browser's data folder is flushed only when told that a file changed: every write that
// went through must say so, and a failed one must not claim a change.
class FileWrittenTest : public ::testing::Test {
protected:
    void SetUp() override {
        setFileWrittenListener([this] { ++notices; });
    }
    void TearDown() override { setFileWrittenListener({}); }

    TempFolder folder;
    std::string path = folder.file("save_data.data");
    int notices = 0;
};

TEST_F(FileWrittenTest, EachSuccessfulWriteNotifiesOnce) {
    FaultyIo io;
    ASSERT_TRUE(io.create(path));
    EXPECT_EQ(notices, 1);
    ASSERT_TRUE(io.append(path, "a;1\n"));
    EXPECT_EQ(notices, 2);
    ASSERT_TRUE(io.replace(path, "b;2\n"));
    EXPECT_EQ(notices, 3);
}

TEST_F(FileWrittenTest, FailedWritesDoNotNotify) {
    writeWhole(path, "old;1\n");
    for (bool FaultyIo::*flag :
         {&FaultyIo::failWrite, &FaultyIo::failSync, &FaultyIo::failRename}) {
        FaultyIo io;
        io.*flag = true;
        EXPECT_FALSE(io.replace(path, "new;2\n"));
    }
    FaultyIo appendFails;
    appendFails.failWrite = true;
    EXPECT_FALSE(appendFails.append(path, "c;3\n"));
    EXPECT_FALSE(FaultyIo().create(folder.file("missing/folder/file")));
    EXPECT_EQ(notices, 0);
}

}  // namespace
}  // namespace rf::test
