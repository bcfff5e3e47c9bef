#include "app/frame_loop.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "app/autoplay.h"
#include "app/frame_stats.h"
#include "app/frame_step.h"
#include "app/game_stats.h"
#include "app/loading_timeline.h"
#include "app/quit_signals.h"
#include "app/scene_scale_control.h"
#include "content/game_content.h"
#include "hud/hud.h"
#include "platform/audio/audio.h"
#include "platform/backend/desktop/desktop_window.h"
#include "platform/backend/desktop/x11_faults.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/touch_input.h"
#include "platform/render/renderer.h"

namespace rf::app {

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

bool writeStats(const std::string& path, const FrameStats& stats, const nlohmann::json& levels,
                const nlohmann::json& loading) {
    nlohmann::json j = gameStats(stats);
    j["levels"] = levels;
    if (!loading.is_null()) j["loading"] = loading;
    std::ofstream out(path);
    out << j.dump(2) << "\n";
    if (!out) {
        log::error("cannot write stats to {}", path);
        return false;
    }
    return true;
}

// Tested before each frame, so a limit that is already met runs no further frame. The small
// allowance on the seconds lets a sum of frame steps that lands a hair below the limit count as
// having reached it.
bool finished(const Options& o) {
    if (quitSignalled()) return true;
    if (o.frames && Time::frameCount() >= *o.frames) return true;
    // On the unscaled clock, so a run that ends paused still ends.
    if (o.seconds && Time::unscaledTime() + 1e-9 >= *o.seconds) return true;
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

// The renderer picks its shadow filter and multisampling by the kind of driver; RF_SHADOW_TAPS
// (1, 2, 4) and RF_MSAA (samples, 0 for none) choose them by hand, to compare or to measure.
void applyRenderSettings() {
    const auto number = [](const char* name) -> std::optional<int> {
        const char* v = std::getenv(name);
        if (!v || !*v) return std::nullopt;
        char* end = nullptr;
        const long n = std::strtol(v, &end, 10);
        // "4x" stops at the x and is refused. A number too large for long is clamped by strtol and
        // so falls to the upper limit.
        if (*end != '\0' || n < 0 || n > 16) {
            log::warn("{}={} is not a number from 0 to 16; ignored", name, v);
            return std::nullopt;
        }
        return int(n);
    };
    Renderer& r = Renderer::get();
    if (const auto taps = number("RF_SHADOW_TAPS")) r.setShadowTaps(*taps);
    if (const auto samples = number("RF_MSAA")) r.setMultisample(*samples);
    // Read back from the renderer, so the line shows the settings in force whether or not a
    // variable was given.
    log::info("renderer: shadow taps {}, {}x multisampling{}", r.shadowTaps(), r.multisample(),
              r.softwareRasterizer() ? " (software rasteriser)" : "");
}

// What the native runs add around the frame step: the progress lines, the way out with its
// stats file, the loading timeline of a window and the frame trace.
class NativeRun {
public:
    explicit NativeRun(const Options& o) : options_(o), step_(o) {
        if (const char* trace = std::getenv("RF_FRAME_TRACE"); trace && *trace) {
            trace_.open(trace);
            if (!trace_) log::error("cannot write the frame trace {}", trace);
        }
    }

    FrameStep& step() { return step_; }

    void frameDone(double tickMs, double frameMs, const SceneScaleControl* scale = nullptr) {
        step_.done(tickMs, frameMs, scale);
        if (options_.progress && Time::time() >= nextProgress_) {
            printProgress();
            nextProgress_ += 1.0;
        }
    }

    // `what` ended the game, when it was neither the player nor the run's own limits.
    int finish(const char* what = nullptr) {
        // Every way out, a closed window, a signal and a failing display included, leaves
        // through the app pause, which saves what is not saved yet.
        if (what)
            log::info("leaving the game with {}", what);
        else
            log::info("leaving the game{}", quitSignalled() ? " on a signal" : "");
        Engine::get().applicationPause(true);
        if (options_.progress) printProgress();
        const AutoplaySession* bot = step_.bot();
        const bool ok = options_.statsFile.empty() ||
                        writeStats(options_.statsFile, step_.stats(),
                                   bot ? bot->levels() : nlohmann::json::array(),
                                   windowed_ ? timeline_.json() : nlohmann::json());
        return ok ? 0 : 1;
    }

    bool ended() const { return finished(options_) || step_.goalReached(); }

    // The window showed its first pixel; from now on its frames are on the screen.
    void windowShown() {
        windowed_ = true;
        timeline_.firstPixel();
    }
    void frameOnScreen() { timeline_.frameShown(content::loadingBarShown()); }

    // What the renderer did in the frame just drawn. With RF_FRAME_TRACE=FILE every frame
    // also goes into FILE as a line (for the frame benchmark, which picks moments of play).
    void afterDraw(const SceneScaleControl& scale, bool passTiming, double frameMs) {
        const rf::FrameStats& f = Renderer::get().lastFrame();
        if (passTiming)
            step_.stats().addPassTimes({{"gather", f.gatherMs},
                                        {"shadow", f.shadowMs},
                                        {"opaque", f.opaqueMs},
                                        {"sky", f.skyMs},
                                        {"blended", f.blendedMs},
                                        {"resolve", f.resolveMs},
                                        {"ui", f.uiMs}});
        if (!trace_) return;
        if (!traceStarted_) {
            traceStarted_ = true;
            trace_ << "game_seconds scene money blasts frame_ms scale gather shadow opaque sky "
                      "blended resolve ui\n";
        }
        const content::GameSnapshot game = content::snapshot();
        trace_ << Time::time() << ' ' << game.scene << ' ' << game.money << ' ' << game.blasts
               << ' ' << frameMs << ' ' << scale.scale() << ' ' << f.gatherMs << ' ' << f.shadowMs
               << ' ' << f.opaqueMs << ' ' << f.skyMs << ' ' << f.blendedMs << ' ' << f.resolveMs
               << ' ' << f.uiMs << '\n';
    }

private:
    const Options& options_;
    FrameStep step_;
    std::ofstream trace_;
    bool traceStarted_ = false;
    LoadingTimeline timeline_;
    bool windowed_ = false;
    double nextProgress_ = 0;
};

}  // namespace

int runHeadless(const Options& o) {
    NativeRun run(o);
    if (!run.step().loadInput()) return 2;
    auto output = makeSilentOutput(o.audioOutFile);
    if (!output) return 1;
    Audio::get().setOutput(std::move(output));
    TouchInput::instance().setScreenSize(o.width, o.height);
    while (!run.ended()) {
        const double tickMs = run.step().run(kFixedFrame);
        run.frameDone(tickMs, tickMs);
    }
    const int status = run.finish();
    Engine::get().shutdown();
    Audio::get().shutdown();
    return status;
}

int runWindowed(const Options& o, const std::function<bool()>& setUp) {
    NativeRun run(o);
    if (!run.step().loadInput()) return 2;
    DesktopWindow window;
    // The loading screen's colour from the window's first moment, while the game gets ready
    // behind it.
    window.firstFill = loadingScreenColour();
    if (!window.open(o.width, o.height)) {
        log::error("cannot open a window; run with --headless to play without one");
        return 1;
    }
    // A failing X connection leaves from inside Xlib, through the same last steps as every
    // other way out, the scenes torn down once here; the renderer and the window go with the
    // process, as their connection has. It is not a normal quit: status 1.
    takeOverX11Faults([&run](const char* what) {
        run.finish(what);
        Engine::get().draw = nullptr;
        Engine::get().shutdown();
        Audio::get().shutdown();
        return 1;
    });
    run.windowShown();
    log::info("the window shows the loader {:.0f} ms after the launch", msSinceLaunch());
    if (!setUp()) return 1;
    auto speaker = makeOpenAlOutput();
    Audio::get().setOutput(speaker ? std::move(speaker) : makeSilentOutput());
    // Scripted and screenshot runs step fixed frames so that game time S is the same moment
    // on every machine; play follows the wall clock.
    const bool fixedFrames = !o.inputFile.empty() || !o.screenshotFile.empty() || o.frames;
    bool screenshotTaken = false;
    // Pictures must come out the same on every machine: they are drawn at full scale.
    SceneScaleControl sceneScale(o.screenshotFile.empty(), window.vsync());
    const char* timing = std::getenv("RF_PASS_TIMING");
    const bool passTiming = timing && std::strcmp(timing, "1") == 0;
    Renderer::get().setPassTiming(passTiming);
    applyRenderSettings();
    Engine::get().draw = [&] {
        run.step().drawScene(window.widthPx(), window.heightPx());
        if (!screenshotTaken && o.screenshotAt && Time::unscaledTime() + 1e-6 >= *o.screenshotAt) {
            screenshotTaken = true;
            if (saveScreenshot(o.screenshotFile, window.widthPx(), window.heightPx()))
                log::info("screenshot {} at {:.2f} s", o.screenshotFile, Time::unscaledTime());
            else
                log::error("cannot write screenshot {}", o.screenshotFile);
        }
    };

    auto last = Clock::now();
    while (!run.ended() && window.pollEvents()) {
        const auto frameStart = Clock::now();
        const float wall = float(std::chrono::duration<double>(frameStart - last).count());
        last = frameStart;
        const double tickMs = run.step().run(frameDelta(wall, fixedFrames));
        window.swap();
        run.frameOnScreen();
        const double frameMs = msBetween(frameStart, Clock::now());
        run.frameDone(tickMs, frameMs, &sceneScale);
        run.afterDraw(sceneScale, passTiming, frameMs);
        // Behind vsync the swap waits for the refresh, so the interval is what tells.
        sceneScale.frameDone(window.vsync() ? double(wall) * 1000.0 : frameMs);
        // The 60 fps cap, for drivers without vsync.
        const auto next = frameStart + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double>(double(kFixedFrame)));
        if (!window.vsync() && Clock::now() < next) std::this_thread::sleep_until(next);
    }
    const int status = run.finish();
    if (!o.screenshotFile.empty() && !screenshotTaken) {
        log::error("the run ended before game time {} s; no screenshot written", *o.screenshotAt);
    }
    Engine::get().draw = nullptr;
    Engine::get().shutdown();
    Audio::get().shutdown();
    releaseX11Faults();
    Renderer::get().shutdown();
    window.close();
    return !o.screenshotFile.empty() && !screenshotTaken ? 1 : status;
}

}  // namespace rf::app
