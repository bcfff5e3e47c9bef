/*
 * Looks for the folder that holds the levels on the first call and hands out the same string from
 * then on, so a later change of the environment has no effect.
 */
#include "content/content_root.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace rf::content {

namespace {

bool hasLevels(const std::filesystem::path& root) {
    std::error_code ec;
    return std::filesystem::is_regular_file(root / "content/levels/level1.json", ec);
}

std::string findRoot() {
    // An empty variable counts as unset; a set one wins without the level1.json test.
    if (const char* env = std::getenv("ROCKFACE_CONTENT"); env && *env) return env;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        for (auto dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
             dir = dir.parent_path())
            if (hasLevels(dir)) return dir.string();
    }
    return RF_SOURCE_ROOT;
}

}  // namespace

const std::string& contentRoot() {
    static const std::string root = findRoot();
    return root;
}

}  // namespace rf::content
