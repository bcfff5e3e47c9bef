#include "ui/drag_hint.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/input/touch_input.h"
#include "platform/ui/ui_canvas.h"
#include "ui/game_settings.h"

namespace rf {

void DragHint::start() {
    active_ = !gameSettings().hintShown(kHintName);
    if (GameObject* hint = Hint.get()) hint->setActive(active_);
}

void DragHint::visitRefs(RefVisitor& v) {
    v(Hint);
    v(Hand);
}

void DragHint::dismiss() {
    active_ = false;
    if (GameObject* hint = Hint.get()) hint->setActive(false);
    gameSettings().markHintShown(kHintName);
    saveGameSettings();
}

void DragHint::update() {
    if (!active_) return;
    time_ += Time::deltaTime();
    if (RectTransform* hand = Hand.get()) {
        const float phase = std::sin(time_ / SweepSeconds * 6.2832f);
        hand->anchoredPosition.x = SweepWidth * phase;
        // Pressed down while it sweeps, lifted at the turns.
        const float press = 1.0f - 0.12f * (1.0f - std::abs(phase));
        hand->gameObject().transform().setLocalScale(Vec3(press));
    }
    const Touch* touch = gameTouch(gameObject().scene());
    if (!touch || touch->phase == TouchPhase::Began) {
        dragged_ = 0;
        return;
    }
    dragged_ += glm::length(touch->deltaPosition);
    if (dragged_ >= DragPixels) dismiss();
}

}  // namespace rf
