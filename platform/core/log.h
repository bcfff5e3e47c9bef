#pragma once
// The developer log: every line goes to stderr and, once a data folder is known, to
// "rockface.log" in it. Players never see it.
//
// The file is a capped one (platform/core/capped_file.h): it cannot crowd out the save.
#include <fmt/format.h>

#include <string>
#include <string_view>

#include "platform/core/capped_file.h"

namespace rf::log {

enum class Level { Info, Warning, Error };

void write(Level level, std::string_view message);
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
