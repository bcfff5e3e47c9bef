#include "platform/backend/desktop/desktop_window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/touch_input.h"
#include "platform/render/font.h"
#include "platform/render/gl_context.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_canvas.h"

namespace rf {

namespace {
// The mouse has no finger id, so its Down, Move, Up and Cancel share this one, which ties them to
// a single pointer.
constexpr std::int64_t kMouseId = -1;
// SDL finger ids are per device; fold the device in so two screens cannot collide.
std::int64_t fingerKey(const SDL_TouchFingerEvent& f) {
    return std::int64_t(f.fingerId) ^ (std::int64_t(f.touchId) << 32);
}
}  // namespace

DesktopWindow::~DesktopWindow() {
    close();
}

bool DesktopWindow::createWindowAndContext(int width, int height, const std::string& title,
                                           bool forceEgl) {
    // The hint has to be set before the window is made, since SDL settles on GLX or EGL by then.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, forceEgl ? "1" : "0");
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        log::error("window: {}", SDL_GetError());
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_) return true;
    log::warn("window: no OpenGL ES 3.0 context through {}: {}", forceEgl ? "EGL" : "GLX",
              SDL_GetError());
    // The window goes as well, so that the next attempt can make a fresh one for the other
    // interface.
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
}

bool DesktopWindow::open(int width, int height, const std::string& title) {
    if (window_) return true;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::error("window: SDL video: {}", SDL_GetError());
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // GLX first: Mesa's software driver presents through shared memory there, which under X
    // costs well under half of what EGL's copy through the socket does. EGL is the way in where GLX
    // has no GLES.
    if (!createWindowAndContext(width, height, title, false) &&
        !createWindowAndContext(width, height, title, true)) {
        log::error("window: no OpenGL ES 3.0 context");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    gl::setContextAlive(true);
    setVsync(true);
    refreshSize();
    glClearColor(firstFill.r, firstFill.g, firstFill.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window_);
    if (!Renderer::get().init()) {
        log::error("window: the renderer could not start");
        close();
        return false;
    }
    static FontTextMeasurer measurer;
    setUiTextMeasurer(&measurer);
    return true;
}

void DesktopWindow::close() {
    if (!window_) return;
    if (context_) {
        // The renderer shuts down first because GL objects can only be deleted while their context
        // exists.
        Renderer::get().shutdown();
        gl::setContextAlive(false);
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
    }
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopWindow::setVsync(bool on) {
    if (!window_) return;
    // SDL returns 0 when it accepts the interval, so vsync_ holds what was granted: asking for
    // vsync and getting -1 leaves it false.
    vsync_ = on && SDL_GL_SetSwapInterval(1) == 0;
    if (!on) SDL_GL_SetSwapInterval(0);
}

void DesktopWindow::refreshSize() {
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    TouchInput::instance().setScreenSize(width_, height_);
}

void DesktopWindow::setPaused(bool paused) {
    // Minimising can bring both MINIMIZED and HIDDEN; the engine then gets one pause for the two.
    if (paused == paused_) return;
    paused_ = paused;
    Engine::get().applicationPause(paused);
}

bool DesktopWindow::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (onEvent) onEvent(e);
        handle(e);
    }
    // Nothing clears quit_, so once a quit was requested later calls return false too, though they
    // still drain the queue.
    return !quit_;
}

void DesktopWindow::handle(const SDL_Event& e) {
    TouchInput& input = TouchInput::instance();
    // Window coordinates are in points; the game works in drawable pixels.
    int ww = 1, wh = 1;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    // A window 540 points wide with a 1080-pixel drawable gives sx = 2, so a click at x = 100
    // reaches TouchInput at 200. max() keeps a zero size from being divided by.
    const float sx = float(width_) / float(std::max(ww, 1));
    const float sy = float(height_) / float(std::max(wh, 1));
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    setPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    setPaused(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    refreshSize();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (mouseDown_) {
                        // The release may happen over another window and not arrive here, so the
                        // press is cancelled. Clearing mouseDown_ also drops a release that does
                        // come later.
                        input.feedPointer(kMouseId, PointerAction::Cancel, 0, 0);
                        mouseDown_ = false;
                    }
                    break;
                default:
                    break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                mouseDown_ = true;
                input.feedPointer(kMouseId, PointerAction::Down, float(e.button.x) * sx,
                                  float(e.button.y) * sy);
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID)
                input.feedPointer(kMouseId, PointerAction::Move, float(e.motion.x) * sx,
                                  float(e.motion.y) * sy);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                input.feedPointer(kMouseId, PointerAction::Up, float(e.button.x) * sx,
                                  float(e.button.y) * sy);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are normalised to the window.
            const PointerAction action = e.type == SDL_FINGERDOWN ? PointerAction::Down
                                         : e.type == SDL_FINGERUP ? PointerAction::Up
                                                                  : PointerAction::Move;
            // At 0.5 across a 1080-pixel drawable this gives 540; the point scale sx and sy plays
            // no part.
            input.feedPointer(fingerKey(e.tfinger), action, e.tfinger.x * float(width_),
                              e.tfinger.y * float(height_));
            break;
        }
        default:
            break;
    }
}

void DesktopWindow::swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

std::string desktopDataFolder() {
    char* path = SDL_GetPrefPath("Rockface", "Rockface");
    if (!path) {
        log::warn("data folder: SDL has no preference path: {}", SDL_GetError());
        return {};
    }
    // SDL allocated the string, so it is copied before SDL_free() gives it back.
    std::string out(path);
    SDL_free(path);
    return out;
}

}  // namespace rf
