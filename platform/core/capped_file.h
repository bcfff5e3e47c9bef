#pragma once
// A text file the game appends to for its own records (the developer log, the analytics lines)
// that can never crowd out the save: once a line would take it past its cap it becomes
// "<path>.1" (the one before goes) and a new file starts, so it holds at most twice the cap on
// the disk; and a line is written only while the disk keeps the reserve free besides it, so on
// a nearly full disk the room is the save's.
#include <cstddef>
#include <string>
#include <string_view>

namespace rf {

struct FileLimits {
    std::size_t fileCap = std::size_t(256) << 10;
    std::size_t diskReserve = std::size_t(2) << 20;
};

class CappedFile {
public:
    CappedFile() = default;
    CappedFile(const CappedFile&) = delete;
    CappedFile& operator=(const CappedFile&) = delete;
    ~CappedFile() { close(); }

    // Appends to the file at `path` from now on, going on after what it holds. False when it
    // cannot be opened; lines are then dropped.
    bool open(const std::string& path, FileLimits limits = {});
    void close();
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }

    // One whole line, its newline included.
    void append(std::string_view line);

private:
    bool reopen();
    bool roomToSpare(std::size_t bytes) const;

    std::string path_;
    int fd_ = -1;
    std::size_t size_ = 0;
    FileLimits limits_;
};

}  // namespace rf
