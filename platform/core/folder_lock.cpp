#include "platform/core/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/log.h"

namespace rf {

FolderLock lockDataFolder(const std::string& folder) {
    const std::string path = folder + "/rockface.lock";
    // Never closed: the lock lasts as long as the process.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        log::warn("cannot open {} ({}); playing without the lock", path, std::strerror(errno));
        return FolderLock::Unlocked;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return FolderLock::Held;
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return FolderLock::Taken;
    log::warn("cannot lock {} ({}); playing without the lock", path, std::strerror(error));
    return FolderLock::Unlocked;
}

}  // namespace rf
