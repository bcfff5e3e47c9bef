#pragma once
// One copy of the game per data folder: a lock on "rockface.lock" in the folder, held until the
// process ends (the system lets it go however the process ends, a kill or a crash too). A second
// copy on the same folder must play nothing, or its saves would overwrite the first one's
// progress with its own.
#include <string>

namespace rf {

enum class FolderLock {
    Held,      // this copy has the folder to itself
    Taken,     // another copy holds it
    Unlocked,  // no lock can be had here (a read-only folder): nothing can be written either
};

// Takes the lock of `folder` for the rest of the process.
FolderLock lockDataFolder(const std::string& folder);

}  // namespace rf
