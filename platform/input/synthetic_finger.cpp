/*
 * Turns calls in screen coordinates into pointer events in window coordinates. The down flag
 * decides which event, if any, is sent.
 */
#include "platform/input/synthetic_finger.h"

namespace rf {

// Sends the stored position, so callers must update position_ first; release() and cancel() report
// the last one.
void SyntheticFinger::feed(PointerAction action) {
    Vec2 window = input_->toWindow(position_);
    input_->feedPointer(id_, action, window.x, window.y);
}

void SyntheticFinger::press(Vec2 screen) {
    position_ = screen;
    feed(down_ ? PointerAction::Move : PointerAction::Down);
    down_ = true;
}

void SyntheticFinger::moveTo(Vec2 screen) {
    if (!down_) return;
    position_ = screen;
    feed(PointerAction::Move);
}

void SyntheticFinger::release() {
    if (!down_) return;
    feed(PointerAction::Up);
    down_ = false;
}

void SyntheticFinger::cancel() {
    if (!down_) return;
    feed(PointerAction::Cancel);
    down_ = false;
}

}  // namespace rf
