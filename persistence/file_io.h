#pragma once
// Whole-file reads, appends and atomic replacement of a text file. A replacement writes a
// temporary file beside the target, flushes it to the disk and renames it over the target, so a
// crash or power loss at any moment leaves either the old file or the new one, never a torn one.
// Failures are logged and reported, never thrown: a full disk must not end the game.
//
// A save file that is a symbolic link keeps its link: the replacement is written beside the file
// the link points to and renamed over that file. Whoever may not write through a link moves it
// aside first (keepAside), which leaves the link's target as it was.
#include <string>
#include <string_view>

namespace rf {

class FileIo {
public:
    // NotAFile: a folder, a device or a pipe stands at the path.
    enum class ReadStatus { Ok, Missing, Unreadable, NotAFile };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string content;
        std::string error;       // why the file could not be read
        bool truncated = false;  // the file is longer than the limit; content is its start
    };

    virtual ~FileIo() = default;

    // Reads at most `limit` bytes: what lies beyond is never read, so a huge file costs no
    // more than a file of the limit's size.
    ReadResult read(const std::string& path, std::size_t limit = std::string::npos) const;
    // Creates an empty file unless one exists.
    bool create(const std::string& path) const;
    bool append(const std::string& path, std::string_view text) const;
    bool replace(const std::string& path, std::string_view content) const;
    // Removes a temporary file that a crash during a replacement left behind.
    void removeLeftover(const std::string& path) const;
    // Renames whatever stands at `path` (a file, a folder, a link itself) to a name beside it
    // that nothing has yet, "<path>.kept-<n>", and returns that name; empty when it fails.
    std::string keepAside(const std::string& path) const;
    // The errno of the last failed create, append or replacement, 0 before any failure.
    int lastError() const { return lastError_; }

    static std::string temporaryPath(const std::string& path) { return path + ".tmp"; }
    // The file that `path` names once every symbolic link on its last part is followed; `path`
    // itself when it is no link.
    static std::string linkTarget(const std::string& path);
    static bool isLink(const std::string& path);

protected:
    // The steps of a read and of a write. Tests and benchmarks override them to fail or to skip
    // the flush. readAll appends at most `limit` bytes to `out`.
    virtual bool readAll(int fd, std::string& out, std::size_t limit) const;
    virtual bool writeAll(int fd, std::string_view data) const;
    virtual bool syncToDisk(int fd) const;
    virtual bool renameFile(const std::string& from, const std::string& to) const;

private:
    bool failed(int error) const;

    mutable int lastError_ = 0;
};

}  // namespace rf
