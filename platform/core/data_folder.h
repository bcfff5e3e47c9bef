#pragma once
// The persistent data folder: the platform's per-user folder, or the one --data-dir names.
#include <string>

namespace rf {

const std::string& dataFolder();
// The per-user folder of this platform: $XDG_DATA_HOME/rockface, else ~/.local/share/rockface,
// which is where the desktop library puts an app's preference folder too.
std::string platformDataFolder();
// Sets the folder and creates it when missing; false (with a log line) when it cannot be made.
bool setDataFolder(const std::string& path);

}  // namespace rf
