#include "app/game_runner.h"

#include <chrono>
#include <cstdio>
#include <fstream>

#include "app/frame_stats.h"
#include "content/game_content.h"
#include "platform/core/data_folder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace rf::app {

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

bool writeStats(const std::string& path, const FrameStats& stats) {
    const content::GameSnapshot s = content::snapshot();
    nlohmann::json j = {
        {"level", s.level},
        {"scene", s.scene},
        {"money", s.money},
        {"frames", stats.frames()},
        {"game_seconds", Time::time()},
        {"update_ms", stats.updateSummary()},
        {"draw_ms", stats.drawSummary()},
        {"peak_rss_mb", peakRssMb()},
        {"player",
         {{"x", s.playerPosition.x},
          {"y", s.playerPosition.y},
          {"z", s.playerPosition.z},
          {"on_ground", s.playerOnGround},
          {"collected_money", s.collectedMoney}}},
    };
    std::ofstream out(path);
    out << j.dump(2) << "\n";
    if (!out) {
        log::error("cannot write stats to {}", path);
        return false;
    }
    return true;
}

bool finished(const Options& o) {
    if (o.frames && Time::frameCount() >= *o.frames) return true;
    if (o.seconds && Time::time() + 1e-9 >= *o.seconds) return true;
    return false;
}

void printProgress() {
    const content::GameSnapshot s = content::snapshot();
    const Scene* scene = Engine::get().activeScene();
    std::printf("t=%6.1fs  scene=%d (%s)  level=%d  money=%lld\n", Time::time(),
                scene ? scene->buildIndex() : -1, scene ? scene->name().c_str() : "none", s.level,
                s.money);
    std::fflush(stdout);
}

int runHeadless(const Options& o) {
    FrameStats stats;
    constexpr float kFrame = 1.0f / 60.0f;
    double nextProgress = 0;
    while (!finished(o)) {
        const auto t0 = Clock::now();
        Engine::get().tick(kFrame);
        stats.addFrame(msSince(t0), 0.0);
        if (o.progress && Time::time() >= nextProgress) {
            printProgress();
            nextProgress += 1.0;
        }
    }
    if (o.progress) printProgress();
    const bool statsOk = o.statsFile.empty() || writeStats(o.statsFile, stats);
    Engine::get().shutdown();
    return statsOk ? 0 : 1;
}

}  // namespace

int runGame(const Options& o) {
    const std::string folder = o.dataDir.empty() ? platformDataFolder() : o.dataDir;
    if (!setDataFolder(folder)) return 1;
    log::setFile(dataFolder() + "/rockface.log");
    log::info("data folder {}", dataFolder());
    // Without --seed every game gets a new wall; the seed is logged so a game can be replayed.
    const std::uint64_t seed =
        o.seedGiven ? o.seed : std::uint64_t(Clock::now().time_since_epoch().count());
    Random::seedGlobal(seed);
    log::info("seed {}", seed);

    if (o.autoplay) {
        log::error("the built-in bot is not part of this build yet");
        return 2;
    }
    content::registerScenes();
    Engine::get().loadScene(0);
    if (o.headless) return runHeadless(o);
    log::error("this build has no window yet; run with --headless");
    return 1;
}

}  // namespace rf::app
