#include <cstdio>

#include "app/command_line.h"
#include "app/game_runner.h"
#include "app/loading_timeline.h"

int main(int argc, char** argv) {
    rf::app::markLaunch();
    const auto parsed = rf::app::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* error = std::get_if<rf::app::ParseError>(&parsed)) {
        std::fprintf(stderr, "rockface: %s\n%s", error->message.c_str(), rf::app::usage());
        return 2;
    }
    const auto& options = std::get<rf::app::Options>(parsed);
    if (options.help) {
        std::fputs(rf::app::usage(), stdout);
        return 0;
    }
    return rf::app::runGame(options);
}
