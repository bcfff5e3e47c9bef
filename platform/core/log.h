#pragma once
// The developer log: every line goes to stderr and, once a data folder is known, to
// "rockface.log" in it. Players never see it.
//
// The file cannot crowd out the save: once it would pass its cap it becomes "rockface.log.1"
// (the one before goes) and a new file starts, so the log holds at most twice the cap on the
// disk; and a line is written only while the disk keeps the reserve free besides it, so on a
// nearly full disk the room is the save's.
#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace rf::log {

enum class Level { Info, Warning, Error };

void write(Level level, std::string_view message);
struct FileLimits {
    std::size_t fileCap = std::size_t(256) << 10;
    std::size_t diskReserve = std::size_t(2) << 20;
};
// An empty path: stderr only.
void setFile(const std::string& path, FileLimits limits = {});
void setEchoToStderr(bool echo);

template <class... Args>
void info(fmt::format_string<Args...> f, Args&&... args) {
    write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void warn(fmt::format_string<Args...> f, Args&&... args) {
    write(Level::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void error(fmt::format_string<Args...> f, Args&&... args) {
    write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
}

}  // namespace rf::log
