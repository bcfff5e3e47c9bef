#include "app/game_runner.h"

#include <chrono>

#include "app/frame_loop.h"
#include "app/game_setup.h"
#include "app/quit_signals.h"
#include "hud/game_settings.h"
#include "platform/backend/desktop/desktop_window.h"
#include "platform/core/data_folder.h"
#include "platform/core/folder_lock.h"
#include "platform/core/log.h"

namespace rf::app {

namespace {
// The exit status of a copy that found its data folder in use.
constexpr int kAlreadyOpenStatus = 3;
}  // namespace

int runGame(const Options& o) {
    installQuitSignals();
    std::string folder = o.dataDir;
    if (folder.empty()) folder = o.headless ? platformDataFolder() : desktopDataFolder();
    if (folder.empty()) folder = platformDataFolder();
    if (!setDataFolder(folder)) return 1;
    if (lockDataFolder(dataFolder()) == FolderLock::Taken) {
        // Not even the log is shared: the copy that holds the folder writes it.
        log::error("another copy of the game is playing from {}; this one plays nothing",
                   dataFolder());
        if (o.headless) return kAlreadyOpenStatus;
        runWindowed(o, [] {
            setUpAlreadyOpenScreen();
            return true;
        });
        return kAlreadyOpenStatus;
    }
    log::setFile(dataFolder() + "/rockface.log");
    log::info("data folder {}", dataFolder());
    // Without --seed every game gets a new wall; the seed is logged so a game can be replayed.
    const std::uint64_t seed =
        o.seedGiven ? o.seed
                    : std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    loadGameSettings();
    const auto setUp = [&] { return setUpGame(seed, o.demo); };
    if (o.headless) return setUp() ? runHeadless(o) : 1;
    return runWindowed(o, setUp);
}

}  // namespace rf::app
