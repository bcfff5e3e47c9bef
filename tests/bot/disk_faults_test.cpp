// While the disk fails, the game plays on from its state in memory: a level change goes through
// on the screen and in the game alike, the next level is built fresh, and the file catches up
// whole once the disk lets it. A save that cannot be read is never replaced, and the game still
// carries its progress from level to level.
#include <gmock/gmock.h>

#include "economy/player_stats.h"
#include "gems/gems_controller.h"
#include "hud/ui_manager.h"
#include "tests/bot/save_harness.h"
#include "tests/persistence/faulty_io.h"
#include "wall/enviorment_manager.h"

namespace rf::test {
namespace {

using Problems = std::vector<std::string>;

// The stores of the game's scenes write through `io` for the life of the object.
class ScenesWriteThrough {
public:
    explicit ScenesWriteThrough(std::shared_ptr<FaultyIo> io) { SaveManager::useFileIo(io); }
    ScenesWriteThrough(const ScenesWriteThrough&) = delete;
    ScenesWriteThrough& operator=(const ScenesWriteThrough&) = delete;
    ~ScenesWriteThrough() { SaveManager::useFileIo(nullptr); }
};

// Presses the next-level button and waits until the next level has started.
bool changeLevel(GameHarness& game) {
    const int from = game.levelScene();
    UIManager::instance->LoadNextLevel();
    return game.runUntil([&] { return game.levelScene() != 0 && game.levelScene() != from; },
                         10.0) &&
           game.reachLevel();
}

// What the running game holds after a change to level `level`: that level and its scene, and a
// wall and gems of its own, built fresh.
Problems playsLevel(GameHarness& game, int level) {
    Problems p;
    const PlayerStats* stats = PlayerStats::instance.get();
    const int scene = (level - 1) % 4 + 1;
    if (!stats || stats->playerLevel != level || stats->playerScene != scene)
        p.push_back(fmt::format("level {} scene {} in play, {} {} expected",
                                stats ? stats->playerLevel : 0, stats ? stats->playerScene : 0,
                                level, scene));
    if (game.levelScene() != scene) p.push_back(fmt::format("scene {} open", game.levelScene()));
    if (!EnviormentManager::instance || EnviormentManager::instance->isLoading)
        p.push_back("the wall was rebuilt from records of another level");
    if (!GemsController::instance || GemsController::instance->isLoading)
        p.push_back("the gems were restored from records of another level");
    return p;
}

// The save file holds what the game holds, and a restart from it loses nothing.
Problems fileCaughtUp(GameHarness& game) {
    Problems p;
    const PlayerStats* stats = PlayerStats::instance.get();
    const SaveFacts f = readFacts(game.saveText());
    const std::string want = fmt::format("player_stats {};{};{}; ", stats->playerLevel,
                                         stats->Money, stats->playerScene);
    if (f.progress(f).substr(0, want.size()) != want)
        p.push_back(fmt::format("the file holds {}, the game {}", f.progress(f), want));
    for (const std::string& problem : game.restartProblems({game.saveText(), game.levelScene()}))
        p.push_back("restart: " + problem);
    return p;
}

// Two level changes with every write failing with `error`, then the fault goes.
Problems writesFailAcrossLevelChanges(GameHarness& game, FaultyIo& io, int error) {
    game.boot(std::nullopt);
    if (!game.reachLevel()) return {"no level"};
    io.failWrite = true;
    io.writeError = error;
    Problems p;
    for (int level = 2; level <= 3; ++level) {
        if (!changeLevel(game)) return {fmt::format("no level {}", level)};
        for (const std::string& problem : playsLevel(game, level))
            p.push_back(fmt::format("level {}: {}", level, problem));
        if (SaveManager::Instance->problem() == SaveProblem::None)
            p.push_back(fmt::format("level {}: no notice", level));
    }
    io.failWrite = false;
    game.quit();
    for (const std::string& problem : fileCaughtUp(game)) p.push_back(problem);
    return p;
}

Problems readOnlyFolder(GameHarness& game, FaultyIo& io) {
    return writesFailAcrossLevelChanges(game, io, EACCES);
}

Problems diskFull(GameHarness& game, FaultyIo& io) {
    return writesFailAcrossLevelChanges(game, io, ENOSPC);
}

// The disk is full from the press of the button until a second into the next level.
Problems diskFullOverTheChange(GameHarness& game, FaultyIo& io) {
    game.boot(std::nullopt);
    if (!game.reachLevel()) return {"no level"};
    io.failWrite = true;
    const int from = game.levelScene();
    UIManager::instance->LoadNextLevel();
    game.runUntil([&] { return game.levelScene() != 0 && game.levelScene() != from; }, 10.0);
    const double later = Time::time() + 1.0;
    game.runUntil([&] { return Time::time() >= later; }, 2.0);
    io.failWrite = false;
    Problems p = playsLevel(game, 2);
    game.quit();
    for (const std::string& problem : fileCaughtUp(game)) p.push_back(problem);
    return p;
}

// A level-3 save that cannot be read: the game starts without it, carries its own progress from
// level to level, and leaves the file as it was.
Problems unreadableSave(GameHarness& game, FaultyIo& io) {
    game.boot(std::nullopt);
    if (!game.reachLevel() || !changeLevel(game) || !changeLevel(game)) return {"no level 3"};
    game.quit();
    const std::string save = game.saveText();
    if (readFacts(save).scene() != 3) return {"no level-3 save"};
    io.failRead = true;
    io.replaces = 0;
    game.boot(save);
    if (!game.reachLevel()) return {"no level"};
    io.failRead = false;
    Problems p;
    for (int level = 2; level <= 3; ++level) {
        if (!changeLevel(game)) return {fmt::format("no level {}", level)};
        for (const std::string& problem : playsLevel(game, level))
            p.push_back(fmt::format("level {}: {}", level, problem));
        if (SaveManager::Instance->problem() != SaveProblem::Unreadable)
            p.push_back(fmt::format("level {}: no notice", level));
    }
    game.quit();
    if (game.saveText() != save) p.push_back("the unreadable file was changed");
    if (io.replaces != 0) p.push_back(fmt::format("{} replacements", io.replaces));
    return p;
}

TEST(DiskFaults, TheGameInMemoryIsTheTruthWhileTheDiskFails) {
    const std::pair<const char*, Problems (*)(GameHarness&, FaultyIo&)> cases[] = {
        {"a read-only data folder across two level changes", readOnlyFolder},
        {"a full disk across two level changes", diskFull},
        {"a full disk from the press until a second into the next level", diskFullOverTheChange},
        {"a save that cannot be read, across level changes", unreadableSave},
    };
    for (const auto& [name, run] : cases) {
        SCOPED_TRACE(name);
        auto io = std::make_shared<FaultyIo>();
        ScenesWriteThrough scenes(io);
        GameHarness game;
        EXPECT_THAT(run(game, *io), ::testing::IsEmpty());
    }
}

}  // namespace
}  // namespace rf::test
