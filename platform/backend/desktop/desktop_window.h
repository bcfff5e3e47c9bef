#pragma once
// The desktop window: SDL2 with an OpenGL ES 3.0 context. It reports quit requests, turns the
// mouse and touch-screen fingers into pointer events for TouchInput, tells the engine when the
// window is minimised, hidden or restored, and keeps TouchInput's screen size in step with the
// drawable size.
#include <functional>
#include <string>

#include "platform/core/color.h"

union SDL_Event;
struct SDL_Window;

namespace rf {

class DesktopWindow {
public:
    DesktopWindow() = default;
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;
    ~DesktopWindow();

    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    // Opens a resizable window with a current GLES 3.0 context and vsync where the driver has
    // it, and initialises the renderer. False, with the reason logged, when any step fails. The
    // window shows firstFill from its first moment, before the renderer's start-up, so it never
    // stands black (or empty) while the game gets ready.
    bool open(int width = kDefaultWidth, int height = kDefaultHeight,
              const std::string& title = "Rockface");
    bool isOpen() const { return window_ != nullptr; }
    void close();

    // Handles every pending event; returns false once the user asked to quit.
    bool pollEvents();
    bool quitRequested() const { return quit_; }
    void swap();

    // The drawable size in pixels.
    int widthPx() const { return width_; }
    int heightPx() const { return height_; }
    bool vsync() const { return vsync_; }
    // Turns vsync off (benchmarks) or back on.
    void setVsync(bool on);

    Color firstFill = Color::black();

    // Sees every SDL event before the window handles it (debug keys, tools).
    std::function<void(const SDL_Event&)> onEvent;

private:
    // A window with a GLES 3.0 context through GLX or EGL; false (window gone) when refused.
    bool createWindowAndContext(int width, int height, const std::string& title, bool forceEgl);
    void handle(const SDL_Event& e);
    void refreshSize();
    void setPaused(bool paused);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool vsync_ = false;
    bool quit_ = false;
    bool paused_ = false;
    bool mouseDown_ = false;
};

// SDL's per-user preference folder for the game ("<prefs>/Rockface/"), created when missing;
// empty when SDL cannot name one.
std::string desktopDataFolder();

}  // namespace rf
