// A kill can land between any two writes of the save file. The bot plays the first level to its
// end and into the second while every state the file passes through is kept; the game is then
// started from each state twice, as after a kill at that moment, and must lose nothing.
#include <gtest/gtest.h>

#include "economy/player_stats.h"
#include "tests/bot/save_harness.h"

namespace rf::test {
namespace {

TEST(KillPoint, EveryStateOfABotGameAcrossALevelChangeRestartsWhole) {
    GameHarness game;
    game.boot(std::nullopt);
    game.capture();
    bot::Autoplay bot;
    ASSERT_TRUE(
        game.runUntil([&] { return game.levelScene() == 2 && PlayerStats::instance; }, 900.0, &bot))
        << "the bot did not reach level 2";
    // Into the second level far enough for its wall, gems and first blocks.
    const double inLevelTwo = Time::time() + 20.0;
    ASSERT_TRUE(game.runUntil([&] { return Time::time() >= inLevelTwo; }, 30.0, &bot));
    const std::vector<SaveState> states = game.states;
    setFileWrittenListener({});
    std::printf("kill-point states: %zu\n", states.size());
    ASSERT_GT(states.size(), 20u);

    std::size_t flagged = 0;
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::vector<std::string> problems = game.restartProblems(states[i]);
        if (problems.empty()) continue;
        ++flagged;
        ADD_FAILURE() << "state " << i << " of " << states.size() << " (written by scene "
                      << states[i].writerScene << "):\n  "
                      << fmt::format("{}", fmt::join(problems, "\n  ")) << "\n"
                      << states[i].text.substr(0, 400);
    }
    EXPECT_EQ(flagged, 0u);
}

}  // namespace
}  // namespace rf::test
