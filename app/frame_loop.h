#pragma once
// The frame loops of the two native targets: a window at up to 60 frames per second, or
// headless at fixed 1/60 s frames as fast as the machine runs.
#include "app/command_line.h"

namespace rf::app {

int runHeadless(const Options& options);
int runWindowed(const Options& options);

}  // namespace rf::app
