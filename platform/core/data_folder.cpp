/*
 * Keeps one process-wide folder path, "." until setDataFolder succeeds. platformDataFolder only
 * works out a path; a caller has to hand it to setDataFolder before it is created and used.
 */
#include "platform/core/data_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/log.h"

namespace rf {

namespace {
std::string& folder() {
    static std::string f = ".";
    return f;
}
}  // namespace

const std::string& dataFolder() {
    return folder();
}

std::string platformDataFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/rockface";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/rockface";
    return "./rockface-data";
}

bool setDataFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec || !std::filesystem::is_directory(path, ec)) {
        log::error("cannot use data folder {}: {}", path, ec ? ec.message() : "not a folder");
        return false;
    }
    // "/a/b//" is stored as "/a/b", while a lone "/" stays.
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    folder() = p;
    return true;
}

}  // namespace rf
