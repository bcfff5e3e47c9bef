#pragma once
// The start of a windowed game, as the player sees it: when the window first showed a pixel of
// the loader, when the first whole frame came, and what the loading bar showed frame by frame
// (a value only when it changed), each in milliseconds since the launch. For the --stats file.
#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace rf::app {

// The moment the process started its own work, taken once at the start of main().
void markLaunch();
double msSinceLaunch();

class LoadingTimeline {
public:
    void firstPixel() { firstPixelMs_ = msSinceLaunch(); }
    // After each frame's swap, with what its loading bar showed (none: no loading screen).
    void frameShown(std::optional<float> bar);
    nlohmann::json json() const;

private:
    std::optional<double> firstPixelMs_;
    std::optional<double> firstFrameMs_;
    std::vector<std::pair<double, float>> bar_;
};

}  // namespace rf::app
