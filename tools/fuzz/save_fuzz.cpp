// libFuzzer entry over the save file: the store's reader and every owner's record parsing, as
// the game starts on the file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/core/log.h"
#include "tests/content/save_fuzz/save_fuzz_harness.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Thousands of starts a second would drown the fuzzer's own output.
    rf::log::setEchoToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string problem =
        rf::test::runSaveFile(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!problem.empty()) {
        std::fprintf(stderr, "save fuzz: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
