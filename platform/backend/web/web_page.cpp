#include "platform/backend/web/web_page.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/backend/web/web_storage.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/touch_input.h"
#include "platform/render/font.h"
#include "platform/render/gl_context.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_canvas.h"

// The safe area's margins in CSS pixels (left, bottom, right, top), as the page's script
// reads them from its style; none when the page has no such script.
EM_JS(void, rfSafeAreaInsets, (float* out), {
    const insets = Module['safeAreaInsets'] ? Module['safeAreaInsets']() : [ 0, 0, 0, 0 ];
    for (let i = 0; i < 4; i++) HEAPF32[(out >> 2) + i] = insets[i];
});

// The WebGL renderer's name, from a throwaway canvas: a canvas keeps the attributes of its
// first context for good, so the real one is asked for only once they are known.
EM_JS(char*, rfProbeWebGlRenderer, (), {
    const gl = document.createElement('canvas').getContext('webgl2');
    if (!gl) return allocateUTF8("");
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    const name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
    const lose = gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    return allocateUTF8(name);
});

namespace rf {

namespace {

// A software rasteriser pays for every sample of a multisampled canvas.
bool canvasAntialias() {
    char* name = rfProbeWebGlRenderer();
    const bool software = softwareRendererName(name ? name : "");
    std::free(name);
    return !software;
}

constexpr long kMouseId = -1;

// The user data is the page given to setPageCallbacks(), so that object must stay at its address
// until its callbacks are removed; close(), which the destructor runs, does that.
WebPage& pageOf(void* userData) {
    return *static_cast<WebPage*>(userData);
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* userData) {
    const PointerAction action = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? PointerAction::Down
                                 : type == EMSCRIPTEN_EVENT_TOUCHEND  ? PointerAction::Up
                                 : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? PointerAction::Move
                                                                      : PointerAction::Cancel;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // An event also lists fingers that did not change. With two fingers down and one moving,
        // only the moving one is passed on; without the test, one finger lifting would send Up for
        // a resting one too.
        if (t.isChanged) pageOf(userData).pointer(t.identifier, action, t.targetX, t.targetY);
    }
    // Handled: the browser must neither scroll nor send the mouse events it makes up for touches.
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* userData) {
    // Only the left button (0) counts. A move is let through whatever its button field says, as no
    // button changes in a move; mouse() decides whether it is a drag.
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    // What is neither a press nor a move becomes Up, so mouseleave ends a drag just as mouseup
    // does.
    const PointerAction action = type == EMSCRIPTEN_EVENT_MOUSEDOWN   ? PointerAction::Down
                                 : type == EMSCRIPTEN_EVENT_MOUSEMOVE ? PointerAction::Move
                                                                      : PointerAction::Up;
    pageOf(userData).mouse(action, double(e->targetX), double(e->targetY));
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* userData) {
    pageOf(userData).setHidden(e->hidden);
    return EM_FALSE;
}

// The page's touch, mouse and visibility callbacks on `canvas`, or none when `page` is null.
void setPageCallbacks(const char* canvas, WebPage* page) {
    // A null callback makes Emscripten remove the handler, so the same calls serve for installing
    // and removing.
    const auto touch = page ? onTouch : nullptr;
    const auto mouse = page ? onMouse : nullptr;
    emscripten_set_touchstart_callback(canvas, page, EM_TRUE, touch);
    emscripten_set_touchmove_callback(canvas, page, EM_TRUE, touch);
    emscripten_set_touchend_callback(canvas, page, EM_TRUE, touch);
    emscripten_set_touchcancel_callback(canvas, page, EM_TRUE, touch);
    emscripten_set_mousedown_callback(canvas, page, EM_TRUE, mouse);
    emscripten_set_mousemove_callback(canvas, page, EM_TRUE, mouse);
    emscripten_set_mouseup_callback(canvas, page, EM_TRUE, mouse);
    emscripten_set_mouseleave_callback(canvas, page, EM_TRUE, mouse);
    emscripten_set_visibilitychange_callback(page, EM_FALSE, page ? onVisibility : nullptr);
}

}  // namespace

WebPage::~WebPage() {
    close();
}

bool WebPage::open(const std::string& canvasSelector) {
    if (context_) return true;
    canvas_ = canvasSelector;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = canvasAntialias() ? EM_TRUE : EM_FALSE;
    // A kept drawing buffer costs the browser a copy of the whole canvas every frame, which a
    // software rasteriser pays in full; pictures of the page are taken of what it shows.
    attributes.preserveDrawingBuffer = EM_FALSE;
    context_ = emscripten_webgl_create_context(canvas_.c_str(), &attributes);
    if (context_ <= 0) {
        log::error("page: no WebGL 2 context on {} ({})", canvas_, context_);
        context_ = 0;
        return false;
    }
    emscripten_webgl_make_context_current(context_);
    gl::setContextAlive(true);
    refreshSize();
    if (!Renderer::get().init()) {
        log::error("page: the renderer could not start");
        close();
        return false;
    }
    static FontTextMeasurer measurer;
    setUiTextMeasurer(&measurer);

    setPageCallbacks(canvas_.c_str(), this);
    return true;
}

void WebPage::close() {
    if (!context_) return;
    // Callbacks go first so that no event reaches a page that is closing; the renderer then shuts
    // down while its context still exists.
    setPageCallbacks(canvas_.c_str(), nullptr);
    Renderer::get().shutdown();
    gl::setContextAlive(false);
    emscripten_webgl_destroy_context(context_);
    context_ = 0;
}

void WebPage::refreshSize() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(canvas_.c_str(), &cssWidth, &cssHeight);
    // std::clamp() needs its upper bound to be at least the lower one, which setMaxPixelRatio()
    // ensures. A ratio of 3 under a cap of 2 turns 390 CSS pixels into 780.
    const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, maxPixelRatio_);
    const int width = std::max(1, int(std::lround(cssWidth * ratio)));
    const int height = std::max(1, int(std::lround(cssHeight * ratio)));
    // Taken from the rounded width, so that pointer positions match the real canvas: 360.5 CSS
    // pixels at 1.5 give 540.75, rounded to 541, and a factor of about 1.5007. A canvas with no
    // width falls back to the plain ratio.
    pixelsPerCss_ = cssWidth > 0 ? double(width) / cssWidth : ratio;
    TouchInput& input = TouchInput::instance();
    // Setting a canvas's size clears it and resets its drawing buffer, even to the same size, so
    // this is done only on a change.
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        emscripten_set_canvas_element_size(canvas_.c_str(), width_, height_);
        input.setScreenSize(width_, height_);
    }
    float css[4];
    rfSafeAreaInsets(css);
    const float k = float(pixelsPerCss_);
    // The insets come in CSS pixels and are scaled like pointer positions: a top margin of 47 at a
    // factor of 3 becomes 141.
    const ScreenInsets insets{css[0] * k, css[1] * k, css[2] * k, css[3] * k};
    // Compared after scaling, so a new pixel ratio sends the insets again even when the page's
    // margins stay the same.
    if (!(insets == requestedInsets_)) {
        requestedInsets_ = insets;
        input.setSafeInsets(insets);
    }
}

void WebPage::setMaxPixelRatio(double ratio) {
    // Takes effect at the next refreshSize(), which resizes the canvas if the new cap changes its
    // pixel size.
    maxPixelRatio_ = std::max(ratio, 1.0);
}

void WebPage::pointer(long id, PointerAction action, double cssX, double cssY) {
    TouchInput::instance().feedPointer(id, action, float(cssX * pixelsPerCss_),
                                       float(cssY * pixelsPerCss_));
}

void WebPage::mouse(PointerAction action, double cssX, double cssY) {
    // Only a held button drags; the pointer leaving the page ends the drag where it left.
    if (action == PointerAction::Down)
        mouseDown_ = true;
    else if (!mouseDown_)
        return;
    else if (action == PointerAction::Up)
        mouseDown_ = false;
    // Reached by a press, or by a move or release while the button was held. After a mouseleave
    // has ended the drag, the real release is dropped above.
    pointer(kMouseId, action, cssX, cssY);
}

void WebPage::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    // The pause runs before the flush below, so that files written during it are part of what is
    // stored.
    Engine::get().applicationPause(hidden);
    // What the pause saved must reach the storage now: a hidden page may be closed unseen.
    if (hidden) WebStorage::instance().flushNow();
}

}  // namespace rf
