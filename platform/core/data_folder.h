#pragma once
// The persistent data folder: the platform's per-user folder, or the one --data-dir names.
#include <string>

namespace rf {

const std::string& dataFolder();
// Sets the folder and creates it when missing; false (with a log line) when it cannot be made.
bool setDataFolder(const std::string& path);

}  // namespace rf
