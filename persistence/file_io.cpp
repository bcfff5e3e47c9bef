#include "persistence/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/file_written.h"
#include "platform/core/log.h"

namespace rf {

namespace {
std::string errorText() {
    return std::strerror(errno);
}

// Closes on every path out of a function.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { close(); }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    bool close() {
        if (fd_ < 0) return true;
        const bool ok = ::close(fd_) == 0;
        // Cleared even when close fails, so that the destructor does not close a number the system
        // may have given to another file.
        fd_ = -1;
        return ok;
    }

private:
    int fd_;
};
}  // namespace

FileIo::ReadResult FileIo::read(const std::string& path, std::size_t limit) const {
    ReadResult result;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return result;
        result.status = ReadStatus::Unreadable;
        result.error = errorText();
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.status = ReadStatus::NotAFile;
        result.error = "not a regular file";
        return result;
    }
    result.status = ReadStatus::Unreadable;
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        result.error = errorText();
        return result;
    }
    // One byte past the limit tells a file of exactly the limit from a longer one.
    const std::size_t wanted = limit == std::string::npos ? limit : limit + 1;
    if (!readAll(fd.get(), result.content, wanted)) {
        result.error = errorText();
        result.content.clear();
        return result;
    }
    if (result.content.size() > limit) {
        result.content.resize(limit);
        result.truncated = true;
    }
    result.status = ReadStatus::Ok;
    return result;
}

bool FileIo::create(const std::string& path) const {
    // Without O_TRUNC a file already there keeps its content.
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    if (!fd.valid()) {
        const int error = errno;
        log::warn("cannot create {}: {}", path, errorText());
        return failed(error);
    }
    notifyFileWritten();
    return true;
}

bool FileIo::append(const std::string& path, std::string_view text) const {
    Fd fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644));
    if (!fd.valid()) {
        const int error = errno;
        log::warn("cannot open {} to append: {}", path, errorText());
        return failed(error);
    }
    if (!writeAll(fd.get(), text)) {
        const int error = errno;
        log::warn("cannot append to {}: {}", path, errorText());
        return failed(error);
    }
    // Closed here rather than by the destructor, because some file systems report a failed write
    // only at close.
    if (!fd.close()) {
        const int error = errno;
        log::warn("cannot finish appending to {}: {}", path, errorText());
        return failed(error);
    }
    notifyFileWritten();
    return true;
}

bool FileIo::replace(const std::string& path, std::string_view content) const {
    // Renaming over a link would put a plain file in its place, so the file it points to is
    // replaced instead.
    const std::string target = linkTarget(path);
    const std::string temporary = temporaryPath(target);
    auto fail = [&](const char* step) {
        // Kept first, since logging and unlink may change errno.
        const int error = errno;
        log::warn("cannot replace {} ({} failed: {}); the old file is kept", path, step,
                  errorText());
        ::unlink(temporary.c_str());
        return failed(error);
    };
    Fd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd.valid()) return fail("open");
    if (!writeAll(fd.get(), content)) return fail("write");
    // Flushed before the rename; otherwise a power cut could leave the new name on a file whose
    // data never reached the disk.
    if (!syncToDisk(fd.get())) return fail("flush");
    if (!fd.close()) return fail("close");
    // The folder is not flushed after the rename: either file is whole, and the rename reaches
    // the disk with the file system's next commit. A second flush per save would double the cost
    // of every change, and a charge blowing up changes the file every frame.
    if (!renameFile(temporary, target)) return fail("rename");
    lastError_ = 0;
    notifyFileWritten();
    return true;
}

void FileIo::removeLeftover(const std::string& path) const {
    const std::string temporary = temporaryPath(linkTarget(path));
    if (::unlink(temporary.c_str()) == 0)
        log::warn("removed {}, left behind by an interrupted save", temporary);
}

std::string FileIo::keepAside(const std::string& path) const {
    for (int n = 1; n < 1000; ++n) {
        std::string aside = path + ".kept-" + std::to_string(n);
        struct stat info {};
        if (::lstat(aside.c_str(), &info) == 0 || errno != ENOENT) continue;
        if (!renameFile(path, aside)) {
            const int error = errno;
            log::warn("cannot keep {} aside as {}: {}", path, aside, errorText());
            failed(error);
            return {};
        }
        notifyFileWritten();
        return aside;
    }
    log::warn("cannot keep {} aside: every name beside it is taken", path);
    failed(EEXIST);
    return {};
}

bool FileIo::isLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::string FileIo::linkTarget(const std::string& path) {
    std::string current = path;
    // More links than this form a loop; the rename then fails and says so.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        // Some file systems report a size of 0 for a link, hence the 256.
        std::string link(std::size_t(info.st_size > 0 ? info.st_size : 256) + 1, '\0');
        const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
        if (n < 0) return current;
        link.resize(std::size_t(n));
        // A relative link counts from its own folder: saves/a pointing to b becomes saves/b.
        if (!link.empty() && link.front() != '/') {
            const std::size_t slash = current.rfind('/');
            if (slash != std::string::npos) link = current.substr(0, slash + 1) + link;
        }
        current = std::move(link);
    }
    return current;
}

bool FileIo::failed(int error) const {
    // errno may hold 0 after a write that took 0 bytes; EIO keeps lastError_ nonzero after a
    // failure.
    lastError_ = error != 0 ? error : EIO;
    return false;
}

bool FileIo::readAll(int fd, std::string& out, std::size_t limit) const {
    char buffer[1 << 16];
    while (out.size() < limit) {
        const std::size_t room = std::min(sizeof buffer, limit - out.size());
        const ssize_t n = ::read(fd, buffer, room);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        out.append(buffer, std::size_t(n));
    }
    return true;
}

bool FileIo::writeAll(int fd, std::string_view data) const {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // write may take only part of the data: 10 bytes with 4 taken leave 6 for the next round.
        data.remove_prefix(std::size_t(n));
    }
    return true;
}

bool FileIo::syncToDisk(int fd) const {
    return ::fsync(fd) == 0;
}

bool FileIo::renameFile(const std::string& from, const std::string& to) const {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace rf
