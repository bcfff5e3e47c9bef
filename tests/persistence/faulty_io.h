#pragma once
// A fresh folder under /tmp for each test, removed afterwards, and whole-file helpers.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "persistence/file_io.h"

namespace rf::test {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = "/tmp/rf_persist_XXXXXX";
        if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeWhole(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

// A file layer whose write steps can be made to fail, and that counts whole-file replacements.
class FaultyIo : public FileIo {
public:
    bool failWrite = false;
    bool failSync = false;
    bool failRename = false;
    std::size_t writeBudget = std::string::npos;  // bytes written before a write fails
    mutable int replaces = 0;                     // renames that went through

protected:
    bool writeAll(int fd, std::string_view data) const override {
        if (failWrite) {
            // Some of the data reaches the file before the failure, as on a full disk.
            FileIo::writeAll(fd, data.substr(0, std::min(writeBudget, data.size())));
            errno = ENOSPC;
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
