#include "platform/core/capped_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

namespace rf {

bool CappedFile::open(const std::string& path, FileLimits limits) {
    close();
    path_ = path;
    limits_ = limits;
    return reopen();
}

void CappedFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    size_ = 0;
}

bool CappedFile::reopen() {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return false;
    struct stat info {};
    size_ = ::fstat(fd_, &info) == 0 ? std::size_t(info.st_size) : 0;
    return true;
}

bool CappedFile::roomToSpare(std::size_t bytes) const {
    struct statvfs disk {};
    if (::fstatvfs(fd_, &disk) != 0) return true;
    const auto free = std::uint64_t(disk.f_bavail) * std::uint64_t(disk.f_frsize);
    return free >= std::uint64_t(limits_.diskReserve) + bytes;
}

void CappedFile::append(std::string_view line) {
    if (fd_ < 0) return;
    if (size_ + line.size() > limits_.fileCap) {
        // The old file goes; the one that was full becomes the old one.
        close();
        std::rename(path_.c_str(), (path_ + ".1").c_str());
        if (!reopen()) return;
    }
    if (!roomToSpare(line.size())) return;
    const ssize_t n = ::write(fd_, line.data(), line.size());
    // A line cut short by a full disk still takes its room; the size follows what was written.
    if (n > 0) size_ += std::size_t(n);
}

}  // namespace rf
