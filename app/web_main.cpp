// The browser's entry: the page's canvas and storage, then frames on the browser's animation
// frames, held to 60 a second like the desktop loop (a 120 Hz phone calls twice as often). The
// page's query string is the command line ("index.html?--seed=7", "?--demo" or
// "?--autoplay&--seed=1"); of its flags the page uses those three, the others belong to the
// native loops. The bot plays on fixed 1/60 s frames, as it does in the native runs, so a seed
// plays the same game in the browser as in a native run (in game time, however slow the page).
#include <emscripten.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/frame_step.h"
#include "app/game_setup.h"
#include "app/game_stats.h"
#include "app/layout_stats.h"
#include "app/scene_scale_control.h"
#include "content/game_content.h"
#include "hud/game_settings.h"
#include "hud/loading_wait_bar.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_unlock.h"
#include "platform/audio/haptics.h"
#include "platform/backend/web/web_page.h"
#include "platform/backend/web/web_storage.h"
#include "platform/core/data_folder.h"
#include "platform/core/engine.h"
#include "platform/core/frame_cap.h"
#include "platform/core/log.h"

namespace rf::app {
namespace {

constexpr const char* kDataFolder = "/data";

struct WebGame {
    Options options;
    std::uint64_t seed = 0;
    WebPage page;
    // Made once the options are read.
    std::optional<FrameStep> step;
    // The browser paces animation frames by the display's refresh.
    SceneScaleControl sceneScale{true, true};
    FrameCap cap;
    // The frame benchmark sets Module.rockfaceUncapped to see how fast frames can go.
    bool uncapped = false;
    bool running = false;
    double lastFrameMs = 0;
    double firstFrameMs = 0;  // since the page's navigation began
    std::string statsText;
};

WebGame& game() {
    static WebGame g;
    return g;
}

void frame() {
    WebGame& g = game();
    if (!g.running) return;
    const double start = emscripten_get_now();
    if (!g.uncapped && !g.cap.due(start)) return;
    const double intervalMs = start - g.lastFrameMs;
    g.lastFrameMs = start;
    g.page.refreshSize();
    // A tab in the background gets no frames; coming back must not fast-forward the game.
    const double tickMs = g.step->run(frameDelta(intervalMs / 1000.0, g.options.autoplay));
    g.step->done(tickMs, emscripten_get_now() - start, &g.sceneScale);
    // The work after this callback (the browser's compositing, the GPU) shows only in the
    // interval; a stall of the tab is no measure of the renderer.
    if (intervalMs < 250.0) g.sceneScale.frameDone(intervalMs);
    WebStorage::instance().flushIfNeeded();
}

void drawFrame() {
    WebGame& g = game();
    g.step->drawScene(g.page.widthPx(), g.page.heightPx());
    if (g.firstFrameMs == 0) {
        g.firstFrameMs = emscripten_get_now();
        // The game's loading screen is on the canvas: the page's own loader hands over to it.
        EM_ASM({
            if (Module['onRockfaceStarted']) Module['onRockfaceStarted']();
        });
    }
}

void startGame(bool stored) {
    WebGame& g = game();
    if (!stored) log::warn("the game's progress will not outlive this page");
    auto ready = [&] {
        if (!setDataFolder(kDataFolder)) return false;
        loadGameSettings();
        // The game's loading screen goes on from where the page's bar stands.
        firstLoaderStart() = float(EM_ASM_DOUBLE({ return Module['loaderShare'] || 0; }));
        return setUpGame(g.seed, g.options.demo);
    };
    if (!ready()) {
        EM_ASM({
            if (Module['onRockfaceFailed']) Module['onRockfaceFailed']();
        });
        return;
    }
    Engine::get().draw = drawFrame;
    auto speaker = makeOpenAlOutput();
    Audio::get().setOutput(speaker ? std::move(speaker) : makeSilentOutput());
    armAudioUnlock();
    g.uncapped = EM_ASM_INT({ return Module['rockfaceUncapped'] ? 1 : 0; }) != 0;
    g.lastFrameMs = emscripten_get_now();
    g.running = true;
}

}  // namespace
}  // namespace rf::app

extern "C" EMSCRIPTEN_KEEPALIVE const char* rockface_stats() {
    using namespace rf;
    app::WebGame& g = app::game();
    // The page may ask before the game has started, or when its command line was refused.
    const app::FrameStats none;
    nlohmann::json j = app::gameStats(g.step ? g.step->stats() : none);
    j["seed"] = std::to_string(g.seed);
    j["running"] = g.running;
    j["paused"] = g.page.hidden();
    const Scene* scene = Engine::get().activeScene();
    j["active_scene"] = scene ? scene->buildIndex() : -1;
    j["touches_began"] = g.step ? g.step->touchesBegan() : 0;
    j["audio"] = {{"output", Audio::get().outputName()},
                  {"context", audioContextState()},
                  {"voices", Audio::get().mixer().voicesPlaying()}};
    j["vibrations"] = Haptics::requests();
    j["game_paused"] = Engine::get().gamePaused();
    const GameSettings& settings = gameSettings();
    j["settings"] = {
        {"sound", settings.sound}, {"music", settings.music}, {"vibration", settings.vibration}};
    j["canvas"] = {{"width", g.page.widthPx()}, {"height", g.page.heightPx()}};
    j["first_frame_ms"] = g.firstFrameMs;
    j["layout"] = app::layoutStats(Engine::get().activeScene());
    const WebStorage& s = WebStorage::instance();
    j["storage"] = {{"stored", s.mounted()},
                    {"flushes", s.flushesDone()},
                    {"failed_flushes", s.flushesFailed()},
                    {"pending", s.flushPending()}};
    g.statsText = j.dump();
    return g.statsText.c_str();
}

// What the game's loading screen shows on its bar, or -1 while none shows: the page's test
// follows the one loader from the page's bar to the game's, frame by frame.
extern "C" EMSCRIPTEN_KEEPALIVE double rockface_loading_bar() {
    const std::optional<float> bar = rf::content::loadingBarShown();
    return bar ? double(*bar) : -1.0;
}

int main(int argc, char** argv) {
    using namespace rf;
    app::WebGame& g = app::game();
    const auto parsed = app::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (const auto* error = std::get_if<app::ParseError>(&parsed)) {
        log::error("{}", error->message);
        EM_ASM({
            if (Module['onRockfaceFailed']) Module['onRockfaceFailed']();
        });
        return 2;
    }
    g.options = std::get<app::Options>(parsed);
    g.step.emplace(g.options);
    // Without --seed every visit gets a new wall; the seed is logged so a game can be replayed.
    g.seed = g.options.seedGiven
                 ? g.options.seed
                 : std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
    if (!g.page.open()) {
        EM_ASM({
            if (Module['onRockfaceFailed']) Module['onRockfaceFailed']();
        });
        return 1;
    }
    emscripten_set_main_loop(app::frame, 0, EM_FALSE);
    WebStorage::instance().mount(app::kDataFolder, app::startGame);
    return 0;
}
