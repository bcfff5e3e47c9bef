#pragma once
#include "app/command_line.h"

namespace rf::app {

// Runs the game as the options say; returns the process exit status.
int runGame(const Options& options);

}  // namespace rf::app
