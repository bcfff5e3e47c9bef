#pragma once
// What becomes of the game when its X connection fails under it: the connection broken (the
// server stopped, the game's client killed) or a protocol error nobody expected (the window
// destroyed by another client). Left to Xlib, both end the process with exit(): the exit
// handlers would tear the engine's objects down in whatever state the frame left them, and
// nothing would be saved. Nor can the game go on after either: the call that failed was deep in
// SDL or the GL driver, which cannot be trusted to come back from it.
//
// Here the game's last steps (the pause that saves, the stats) run once, on the main thread
// inside the Xlib call that failed, and the process ends at once with _exit, so that no exit
// handler runs after them.
#include <functional>

namespace rf {

// Installs the handlers over SDL's X connection; nothing where SDL's video driver is not X11.
// `lastSteps`, told what happened, must touch neither the window nor GL, and returns the exit
// status.
void takeOverX11Faults(std::function<int(const char* what)> lastSteps);
// The window is closing normally: a failing connection now ends the game without last steps.
void releaseX11Faults();

}  // namespace rf
