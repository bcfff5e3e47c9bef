#pragma once
// The command line that tests, benchmarks and the bot drive; keep it stable.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace rf::app {

struct Options {
    bool headless = false;
    std::string dataDir;  // empty: the platform's per-user folder
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::optional<std::uint64_t> frames;
    std::optional<double> seconds;
    bool autoplay = false;
    std::optional<int> untilLevel;
    std::string inputFile;
    std::string screenshotFile;
    std::optional<double> screenshotAt;
    int width = 540;
    int height = 960;
    std::string statsFile;
    std::string audioOutFile;  // headless: the mixed sound as a WAV
    bool progress = false;     // print a line of progress every game second
    bool demo = false;         // the renderer's demo scene instead of the game
    bool help = false;
};

struct ParseError {
    std::string message;
};

std::variant<Options, ParseError> parseCommandLine(const std::vector<std::string>& args);
const char* usage();

}  // namespace rf::app
