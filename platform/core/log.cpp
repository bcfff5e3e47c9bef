#include "platform/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdio>

namespace rf::log {

namespace {
struct LogFile {
    std::string path;
    int fd = -1;
    std::size_t size = 0;
    FileLimits limits;
};
LogFile logFile;
bool echo = true;

const char* prefix(Level level) {
    switch (level) {
        case Level::Info:
            return "";
        case Level::Warning:
            return "warning: ";
        case Level::Error:
            return "error: ";
    }
    return "";
}

void closeFile() {
    if (logFile.fd >= 0) ::close(logFile.fd);
    logFile.fd = -1;
    logFile.size = 0;
}

bool openFile() {
    logFile.fd = ::open(logFile.path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (logFile.fd < 0) return false;
    struct stat info {};
    logFile.size = ::fstat(logFile.fd, &info) == 0 ? std::size_t(info.st_size) : 0;
    return true;
}

// The save needs the room more than the log does.
bool roomToSpare(std::size_t bytes) {
    struct statvfs disk {};
    if (::fstatvfs(logFile.fd, &disk) != 0) return true;
    const auto free = std::uint64_t(disk.f_bavail) * std::uint64_t(disk.f_frsize);
    return free >= std::uint64_t(logFile.limits.diskReserve) + bytes;
}

void writeToFile(const std::string& line) {
    if (logFile.fd < 0) return;
    if (logFile.size + line.size() > logFile.limits.fileCap) {
        // The old file goes; the one that was full becomes the old one.
        closeFile();
        std::rename(logFile.path.c_str(), (logFile.path + ".1").c_str());
        if (!openFile()) return;
    }
    if (!roomToSpare(line.size())) return;
    const ssize_t n = ::write(logFile.fd, line.data(), line.size());
    // A line cut short by a full disk still takes its room; the size follows what was written.
    if (n > 0) logFile.size += std::size_t(n);
}
}  // namespace

void write(Level level, std::string_view message) {
    if (echo) std::fprintf(stderr, "%s%.*s\n", prefix(level), int(message.size()), message.data());
    if (logFile.fd < 0) return;
    std::string line = prefix(level);
    line.append(message);
    line += '\n';
    writeToFile(line);
}

void setFile(const std::string& path, FileLimits limits) {
    closeFile();
    logFile.path = path;
    logFile.limits = limits;
    if (!path.empty() && !openFile()) write(Level::Warning, "cannot open log file " + path);
}

void setEchoToStderr(bool e) {
    echo = e;
}

}  // namespace rf::log
