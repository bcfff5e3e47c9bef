/*
 * Sends each message, with its level's prefix, to stderr, to a file or to both, as two
 * process-wide settings decide.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace rf::log {

namespace {
std::FILE* logFile = nullptr;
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
    // The length is passed because a string_view need not end in a null character.
    if (echo) std::fprintf(stderr, "%s%.*s\n", prefix(level), int(message.size()), message.data());
    if (logFile) {
        std::fprintf(logFile, "%s%.*s\n", prefix(level), int(message.size()), message.data());
        // Flushed line by line so that the last messages survive a crash.
        std::fflush(logFile);
    }
}

void setFile(const std::string& path) {
    if (logFile) std::fclose(logFile);
    logFile = std::fopen(path.c_str(), "a");
    // logFile is null by now, so this warning can reach only stderr.
    if (!logFile) write(Level::Warning, "cannot open log file " + path);
}

void setEchoToStderr(bool e) {
    echo = e;
}

}  // namespace rf::log
