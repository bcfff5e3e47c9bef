#include "platform/backend/desktop/x11_faults.h"

#include <SDL2/SDL.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/core/log.h"

namespace rf {

namespace {

std::function<int(const char*)>& lastStepsOnFault() {
    // Never destroyed: it is called while a dying process may already run its exit handlers.
    static auto* steps = new std::function<int(const char*)>;
    return *steps;
}

[[noreturn]] void leave(const char* what) {
    static bool leaving = false;
    // A second fault while the last steps run: they cannot finish, so go.
    if (leaving) _exit(1);
    leaving = true;
    const std::function<int(const char*)> steps = lastStepsOnFault();
    const int status = steps ? steps(what) : 1;
    std::fflush(nullptr);
    _exit(status);
}

int onProtocolError(Display*, XErrorEvent* error) {
    log::error("window: X error {} of request {}.{} on resource {:#x}; saving and leaving",
               int(error->error_code), int(error->request_code), int(error->minor_code),
               error->resourceid);
    leave("the window gone");
}

int onConnectionLost(Display*) {
    log::error("window: the connection to the display is lost; saving and leaving");
    leave("the display lost");
}

}  // namespace

void takeOverX11Faults(std::function<int(const char* what)> lastSteps) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    // SDL loads Xlib itself, so the game neither links it nor may call it before SDL has.
    void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    auto* setError =
        x11 ? reinterpret_cast<decltype(&XSetErrorHandler)>(dlsym(x11, "XSetErrorHandler"))
            : nullptr;
    auto* setIoError =
        x11 ? reinterpret_cast<decltype(&XSetIOErrorHandler)>(dlsym(x11, "XSetIOErrorHandler"))
            : nullptr;
    if (x11) dlclose(x11);
    if (!setError || !setIoError) {
        log::warn("window: Xlib's error handlers cannot be set; a lost display ends unsaved");
        return;
    }
    lastStepsOnFault() = std::move(lastSteps);
    setError(onProtocolError);
    setIoError(onConnectionLost);
}

void releaseX11Faults() {
    lastStepsOnFault() = nullptr;
}

}  // namespace rf
