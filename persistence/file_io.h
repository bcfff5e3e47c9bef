#pragma once
// Whole-file reads, appends and atomic replacement of a text file. A replacement writes a
// temporary file beside the target, flushes it to the disk and renames it over the target, so a
// crash or power loss at any moment leaves either the old file or the new one, never a torn one.
// Failures are logged and reported, never thrown: a full disk must not end the game.
//
// A save file that is a symbolic link keeps its link: the replacement is written beside the file
// the link points to and renamed over that file.
#include <string>
#include <string_view>

namespace rf {

class FileIo {
public:
    enum class ReadStatus { Ok, Missing, Unreadable };
    struct ReadResult {
        ReadStatus status = ReadStatus::Missing;
        std::string content;
        std::string error;  // why the file could not be read
    };

    virtual ~FileIo() = default;

    ReadResult read(const std::string& path) const;
    // Creates an empty file unless one exists.
    bool create(const std::string& path) const;
    bool append(const std::string& path, std::string_view text) const;
    bool replace(const std::string& path, std::string_view content) const;
    // Removes a temporary file that a crash during a replacement left behind.
    void removeLeftover(const std::string& path) const;
    // The errno of the last failed create, append or replacement, 0 before any failure.
    int lastError() const { return lastError_; }

    static std::string temporaryPath(const std::string& path) { return path + ".tmp"; }
    // The file that `path` names once every symbolic link on its last part is followed; `path`
    // itself when it is no link.
    static std::string linkTarget(const std::string& path);

protected:
    // The steps of a write. Tests and benchmarks override them to fail or to skip the flush.
    virtual bool writeAll(int fd, std::string_view data) const;
    virtual bool syncToDisk(int fd) const;
    virtual bool renameFile(const std::string& from, const std::string& to) const;

private:
    bool failed(int error) const;

    mutable int lastError_ = 0;
};

}  // namespace rf
