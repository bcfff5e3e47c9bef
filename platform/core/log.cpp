#include "platform/core/log.h"

#include <cstdio>

namespace rf::log {

namespace {
CappedFile logFile;
bool echo = true;

const char* prefix(Level level) {
    switch (level) {
        case Level::Info:
            return "";
        case Level::Warning:
            return "warning: ";
        case Level::Error:
            return "error: ";
    }
    return "";
}

}  // namespace

void write(Level level, std::string_view message) {
    if (echo) std::fprintf(stderr, "%s%.*s\n", prefix(level), int(message.size()), message.data());
    if (!logFile.isOpen()) return;
    std::string line = prefix(level);
    line.append(message);
    line += '\n';
    logFile.append(line);
}

void setFile(const std::string& path, FileLimits limits) {
    logFile.close();
    if (!path.empty() && !logFile.open(path, limits))
        write(Level::Warning, "cannot open log file " + path);
}

void setEchoToStderr(bool e) {
    echo = e;
}

}  // namespace rf::log
