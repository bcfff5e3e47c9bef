#pragma once
// One input of the save-file fuzzer, also replayed by the regression test: the bytes as a save
// file, read by the store and changed by it in a game event, then the whole game started on it
// as the app starts (the loading scene, then the level the file names) and left through the app
// pause. Memory errors and crashes are the fuzzer's to find; what the store must uphold is
// checked here.
#include <string>
#include <string_view>

namespace rf::test {

// Empty when the input passed; otherwise what the store got wrong.
std::string runSaveFile(std::string_view bytes);

}  // namespace rf::test
