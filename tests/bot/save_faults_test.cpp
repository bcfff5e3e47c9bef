// The five ways a quit or a kill at a bad moment used to lose or corrupt progress, each as the
// game event that caused it and the restart that showed it.
#include <gmock/gmock.h>

#include "economy/gem_shop.h"
#include "economy/player_stats.h"
#include "hud/ui_manager.h"
#include "tests/bot/save_harness.h"

namespace rf::test {
namespace {

using Problems = std::vector<std::string>;

// Every problem of a restart from each state that `pick` selects; at least one must be picked.
Problems restartFromEach(GameHarness& game, const std::vector<SaveState>& states,
                         const std::function<bool(const SaveFacts&)>& pick) {
    Problems all;
    int picked = 0;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (!pick(readFacts(states[i].text))) continue;
        ++picked;
        for (const std::string& p : game.restartProblems(states[i]))
            all.push_back(fmt::format("state {}: {}", i, p));
    }
    if (picked == 0) all.push_back("no state to restart from");
    return all;
}

// The states a new game's first start writes.
std::vector<SaveState> firstStart(GameHarness& game) {
    game.boot(std::nullopt);
    game.capture();
    game.reachLevel();
    setFileWrittenListener({});
    return game.states;
}

// The states from a press of the next-level button until the next level has started.
std::vector<SaveState> levelChange(GameHarness& game, const std::optional<std::string>& save) {
    game.boot(save);
    if (!game.reachLevel()) return {};
    const int from = game.levelScene();
    game.states.clear();
    game.capture();
    UIManager::instance->LoadNextLevel();
    game.runUntil([&] { return game.levelScene() != from; }, 10.0);
    game.reachLevel();
    setFileWrittenListener({});
    return game.states;
}

Problems wallInOneWrite(GameHarness& game) {
    return restartFromEach(game, firstStart(game),
                           [](const SaveFacts& f) { return !f.rockIds.empty() && !f.gemsTotal; });
}

Problems gemsInOneWrite(GameHarness& game) {
    return restartFromEach(game, firstStart(game),
                           [](const SaveFacts& f) { return f.gemsTotal.has_value(); });
}

Problems levelChangeInOneWrite(GameHarness& game) {
    return restartFromEach(game, levelChange(game, std::nullopt),
                           [](const SaveFacts&) { return true; });
}

// The bot sells its first load; the game is then killed, with no pause.
Problems soldGemsStayGone(GameHarness& game) {
    game.boot(std::nullopt);
    bot::Autoplay bot;
    const bool sold =
        game.runUntil([&] { return readFacts(game.saveText()).shopMoney > 0; }, 300.0, &bot);
    if (!sold) return {"the bot sold nothing"};
    return game.restartProblems({game.saveText(), game.levelScene()});
}

// A level change on save files whose surviving records are not its first two lines.
Problems resetKeepsRecordsById(GameHarness& game) {
    const std::string progress = "player_stats;3;700;3\n";
    const std::string tool = "game_manager;2;(1.00, 1.00, 1.00)\n";
    const std::string tray = "tray;1;(-0.30000, 0.00000, 0.00000);(0.30000, 0.00000, 0.00000)\n";
    const std::pair<const char*, std::string> files[] = {
        {"a byte-order mark", "\xEF\xBB\xBF" + progress + tool + tray},
        {"blank lines on top", "\n\n" + progress + tool + tray},
        {"a damaged first line", "\x01\x02garbage\n" + progress + tool + tray},
        {"another order", tray + tool + progress},
    };
    Problems all;
    for (const auto& [name, file] : files) {
        if (levelChange(game, file).empty()) all.push_back(fmt::format("{}: no level", name));
        game.quit();
        const SaveFacts after = readFacts(game.saveText());
        const std::string expected = "player_stats 4;700;4; game_manager 2; tray 1; ";
        if (after.progress(after) != expected)
            all.push_back(fmt::format("{}: after the change {}", name, after.progress(after)));
        for (const std::string& p : game.restartProblems({game.saveText(), game.levelScene()}))
            all.push_back(fmt::format("{}: {}", name, p));
    }
    return all;
}

TEST(SaveFaults, AKillOrAQuitAtAnyMomentLosesNothing) {
    const std::pair<const char*, Problems (*)(GameHarness&)> cases[] = {
        {"the wall is generated in one write", wallInOneWrite},
        {"a level's gems are spawned with their total in one write", gemsInOneWrite},
        {"the level change and its reset are one write", levelChangeInOneWrite},
        {"sold gems stay gone after a quit without a pause", soldGemsStayGone},
        {"the reset keeps the records that outlive a level by their IDs", resetKeepsRecordsById},
    };
    for (const auto& [name, run] : cases) {
        SCOPED_TRACE(name);
        GameHarness game;
        EXPECT_THAT(run(game), ::testing::IsEmpty());
    }
}

}  // namespace
}  // namespace rf::test
