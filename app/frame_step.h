#pragma once
// One frame of the game, the same on every target: the frame's touches (an input script's, the
// bot's finger or the player's), the engine's tick (its fixed steps, update and the draw hook),
// the sound, and the frame's times in the stats. When a frame runs and over how much time is
// the target's own pacing: headless runs fixed frames as fast as it can, the window follows
// the wall clock under vsync or a 60 fps cap, the browser its animation frames.
//
//     FrameStep step(options);
//     Engine::get().draw = [&] { step.drawScene(widthPx, heightPx); };
//     const double tickMs = step.run(frameDelta(wallSeconds, fixed));
//     present();                              // the swap, where there is a screen
//     step.done(tickMs, frameMs, &sceneScale);
#include <cstdint>
#include <optional>

#include "app/autoplay.h"
#include "app/command_line.h"
#include "app/frame_stats.h"
#include "platform/input/input_script.h"

namespace rf::app {

class SceneScaleControl;

// The game's frame in seconds where frames are fixed: scripted, recorded and bot runs, so that
// game time S is the same moment on every machine.
inline constexpr float kFixedFrame = 1.0f / 60.0f;

// The game time a frame covers: kFixedFrame when frames are fixed, else the wall time since the
// last frame, at most 0.1 s, so that a stall (a dragged window, a hidden tab) never
// fast-forwards the game.
float frameDelta(double wallSeconds, bool fixed);

class FrameStep {
public:
    // The bot joins with --autoplay.
    explicit FrameStep(const Options& options);

    // Reads the --input script, when there is one; false (logged) when it cannot be read.
    bool loadInput();

    // The frame over `dt` seconds: its touches, the engine's tick and the sound. Returns the
    // milliseconds of the tick, draw hook included.
    double run(float dt);

    // Draws the active scene, its canvases over it, at this size; called from the engine's draw
    // hook, its time is the frame's draw time.
    void drawScene(int widthPx, int heightPx);

    // The frame ended `frameMs` after it began (on the screen, where there is one): its times
    // go into the stats, with the scale it was drawn at where it was drawn, and the bot notes
    // what the frame did.
    void done(double tickMs, double frameMs, const SceneScaleControl* scale = nullptr);

    // The level asked for by --until-level has started.
    bool goalReached() const { return bot_ && bot_->goalReached(); }
    const AutoplaySession* bot() const { return bot_ ? &*bot_ : nullptr; }
    FrameStats& stats() { return stats_; }
    const FrameStats& stats() const { return stats_; }
    // Touches that came down, over the whole run.
    std::uint64_t touchesBegan() const { return touchesBegan_; }

private:
    const Options& options_;
    std::optional<AutoplaySession> bot_;
    std::optional<InputScriptPlayer> script_;
    FrameStats stats_;
    double drawMs_ = 0;
    std::uint64_t touchesBegan_ = 0;
};

}  // namespace rf::app
