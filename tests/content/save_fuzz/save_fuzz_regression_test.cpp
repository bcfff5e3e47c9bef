// Every save file the fuzzer was seeded with or found a fault in, replayed: the store and the
// game take each without a crash and keep the store's promises.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/content/save_fuzz/save_fuzz_harness.h"

namespace rf::test {
namespace {

TEST(SaveFuzzRegression, EveryKeptCaseStartsTheGameCleanly) {
    const std::filesystem::path cases =
        std::filesystem::path(RF_SOURCE_DIR) / "tests/content/save_fuzz/cases";
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(cases)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_EQ(runSaveFile(bytes), "");
        ++count;
    }
    EXPECT_GT(count, 5);
}

}  // namespace
}  // namespace rf::test
