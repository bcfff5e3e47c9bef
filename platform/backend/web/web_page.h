#pragma once
// The browser page: a WebGL 2 context on the page's canvas, sized to the canvas's on-screen size
// times the device pixel ratio (up to a cap) so that a phone draws at its full resolution; the
// safe area the page's style reports goes to TouchInput with the size. Touches (and the
// mouse) on the canvas become pointer events for TouchInput in canvas pixels; the page being
// hidden or shown again is the app pause.
#include <string>

#include "platform/input/touch.h"
#include "platform/input/touch_input.h"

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

    // Follows the canvas's on-screen size and the safe area; call once per frame before drawing.
    void refreshSize();
    // Device pixels per CSS pixel are capped here (the canvas then draws fewer pixels than the
    // screen has and the browser scales it up); 3 by default, at least 1.
    void setMaxPixelRatio(double ratio);
    double maxPixelRatio() const { return maxPixelRatio_; }
    double pixelsPerCss() const { return pixelsPerCss_; }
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
    double maxPixelRatio_ = 3;
    ScreenInsets requestedInsets_;
    bool hidden_ = false;
    bool mouseDown_ = false;
};

}  // namespace rf
