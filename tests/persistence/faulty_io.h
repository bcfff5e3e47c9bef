#pragma once
// For the tests of what a failed write leaves on the disk; the temporary folders and whole-file
// helpers they write through come with it.
#include <algorithm>
#include <cerrno>
#include <string>
#include <string_view>

#include "persistence/file_io.h"
#include "tests/support/temp_folder.h"

namespace rf::test {

// A file layer whose read and write steps can be made to fail, and that counts renames (the
// whole-file replacements and the files kept aside).
class FaultyIo : public FileIo {
public:
    bool failRead = false;  // with EIO, as a damaged disk or a file the game may not read
    bool failWrite = false;
    int writeError = ENOSPC;  // the errno of a failing write
    bool failSync = false;
    bool failRename = false;
    std::size_t writeBudget = std::string::npos;  // bytes written before a write fails
    mutable int replaces = 0;                     // renames that went through

protected:
    bool readAll(int fd, std::string& out, std::size_t limit) const override {
        if (failRead) {
            errno = EIO;
            return false;
        }
        return FileIo::readAll(fd, out, limit);
    }
    bool writeAll(int fd, std::string_view data) const override {
        if (failWrite) {
            // Some of the data reaches the file before the failure, as on a full disk.
            FileIo::writeAll(fd, data.substr(0, std::min(writeBudget, data.size())));
            errno = writeError;
            return false;
        }
        return FileIo::writeAll(fd, data);
    }
    bool syncToDisk(int fd) const override {
        if (failSync) {
            errno = EIO;
            return false;
        }
        return FileIo::syncToDisk(fd);
    }
    bool renameFile(const std::string& from, const std::string& to) const override {
        if (failRename) {
            errno = EXDEV;
            return false;
        }
        ++replaces;
        return FileIo::renameFile(from, to);
    }
};

}  // namespace rf::test
