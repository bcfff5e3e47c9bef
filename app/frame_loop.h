#pragma once
// The frame loops of the two native targets: a window at up to 60 frames per second, or
// headless at fixed 1/60 s frames as fast as the machine runs.
#include <functional>

#include "app/command_line.h"

namespace rf::app {

int runHeadless(const Options& options);
// Opens the window, which shows the loader's colour at once, then sets the game up behind it.
int runWindowed(const Options& options, const std::function<bool()>& setUp);

}  // namespace rf::app
