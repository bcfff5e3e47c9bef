#pragma once
// The browser page: a WebGL 2 context on the page's canvas, sized to the canvas's on-screen size
// times the device pixel ratio so that a phone draws at its full resolution. Touches (and the
// mouse) on the canvas become pointer events for TouchInput in canvas pixels; the page being
// hidden or shown again is the app pause.
#include <string>

#include "platform/input/touch.h"

namespace rf {

class WebPage {
public:
    WebPage() = default;
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;
    ~WebPage();

    // Makes a current WebGL 2 context on the canvas the CSS selector names, installs the event
    // handlers and starts the renderer. False, with the reason logged, when any step fails.
    bool open(const std::string& canvasSelector = "#canvas");
    void close();

    // Follows the canvas's on-screen size; call once per frame before drawing.
    void refreshSize();
    int widthPx() const { return width_; }
    int heightPx() const { return height_; }
    bool hidden() const { return hidden_; }

    // Called back by the browser's event handlers.
    void pointer(long id, PointerAction action, double cssX, double cssY);
    void setHidden(bool hidden);
    void mouse(PointerAction action, double cssX, double cssY);

private:
    std::string canvas_;
    int context_ = 0;
    int width_ = 0;
    int height_ = 0;
    double pixelsPerCss_ = 1;
    bool hidden_ = false;
    bool mouseDown_ = false;
};

}  // namespace rf
