#pragma once
// The ways out of the game that come as signals. SIGTERM, SIGINT and SIGHUP (the terminal the
// game was started from closed) ask the frame loop to end, so that the game leaves through the
// app pause, which saves and commits a sale under way, and exits with status 0; SIGXFSZ
// is ignored, so a file-size limit makes a save fail (and the player is told) instead of killing
// the game.
namespace rf::app {

void installQuitSignals();
// True once SIGTERM, SIGINT or SIGHUP arrived.
bool quitSignalled();

}  // namespace rf::app
