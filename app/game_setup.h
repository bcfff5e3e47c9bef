#pragma once
// The start-up every target shares, so the browser runs the same game as the desktop.
#include <cstdint>

namespace rf::app {

// Seeds the random source, installs the engine's services, registers the scenes (the render
// demo, or the game's) and loads the first one. False, with the reason logged, when the game's
// content cannot be used.
bool setUpGame(std::uint64_t seed, bool demo);
// Instead of the game, the one screen a second copy on a data folder in use shows.
void setUpAlreadyOpenScreen();

}  // namespace rf::app
