#pragma once
// The moving part of a loading screen's one bar. The screen waits a fixed time before the load
// starts and the load then takes a few frames, so the load alone would hardly move the bar; this
// fills it over the wait, from where an earlier loader left it (the page's, in a browser) to
// `waitShare`, and the load fills the rest. It never moves the bar back.
#include "platform/core/behaviour.h"
#include "platform/ui/ui_widgets.h"

namespace rf {

class LoadingWaitBar : public ComponentImpl<LoadingWaitBar, Behaviour> {
public:
    Ref<UiSlider> bar;
    float seconds = 2.0f;    // the screen's wait before the load
    float from = 0.0f;       // where the bar stands when the screen shows
    float waitShare = 0.8f;  // where it stands when the wait ends and the load begins

    void onEnable() override;
    void update() override;
    void visitRefs(RefVisitor& v) override { v(bar); }

private:
    float shown_ = 0;
};

// Where the first loading screen's bar starts: what the page's own loader showed before the game
// drew its first frame (0 on the desktop, where the game's loader is the first).
float& firstLoaderStart();

}  // namespace rf
