#pragma once
// The moving bar of a loading screen. The screen waits a fixed time before the load starts and
// the load then takes a few frames, so the load's own bar would hardly be seen; this one fills
// over the wait from the moment the screen shows, under the load's bar, which takes over for
// the last frames.
#include "platform/core/behaviour.h"
#include "platform/ui/ui_widgets.h"

namespace rf {

class LoadingWaitBar : public ComponentImpl<LoadingWaitBar, Behaviour> {
public:
    Ref<UiSlider> bar;
    float seconds = 2.0f;  // the screen's wait before the load

    void onEnable() override { shown_ = 0; }
    void update() override;
    void visitRefs(RefVisitor& v) override { v(bar); }

private:
    float shown_ = 0;
};

}  // namespace rf
