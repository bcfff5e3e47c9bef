/*
 * Turns queued pointer events into a list of fingers per frame, and from it the one first touch
 * that frame code and physics steps read at their own pace. Events pass from pending_ through
 * apply() into fingers_, and those that cannot be taken yet stay queued. The first finger is
 * copied into first_, flipped to y up, and handed to queueForSteps(), which gathers it in
 * forSteps_ until stepTouch() takes entries out one at a time.
 */
#include "platform/input/touch_input.h"

#include <algorithm>

namespace rf {

TouchInput& TouchInput::instance() {
    static TouchInput input;
    return input;
}

namespace {

// Two opposite margins fitted into `room` pixels with one pixel to spare.
void fitMargins(float& a, float& b, float room) {
    a = std::max(a, 0.0f);
    b = std::max(b, 0.0f);
    const float most = std::max(room - 1, 0.0f);
    // One factor for both keeps their ratio: 90 and 108 in a room of 100 exceed 99, so k is 0.5
    // and they become 45 and 54. The divisor is above zero because it exceeds a limit of at least
    // zero.
    if (a + b > most) {
        const float k = most / (a + b);
        a *= k;
        b *= k;
    }
}

}  // namespace

void TouchInput::setScreenSize(int width, int height) {
    screenWidth_ = std::max(width, 1);
    screenHeight_ = std::max(height, 1);
    // Refits from the margins as requested, not as fitted, so margins squeezed by a small screen
    // get their full size back on a larger one.
    setSafeInsets(requestedInsets_);
}

void TouchInput::setSafeInsets(const ScreenInsets& insets) {
    requestedInsets_ = insets;
    safeInsets_ = insets;
    fitMargins(safeInsets_.left, safeInsets_.right, float(screenWidth_));
    fitMargins(safeInsets_.bottom, safeInsets_.top, float(screenHeight_));
}

void TouchInput::feedPointer(std::int64_t id, PointerAction action, float x, float y) {
    pending_.push_back({id, action, {x, y}});
}

TouchInput::Finger* TouchInput::findFinger(std::int64_t id) {
    for (auto& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

bool TouchInput::firstIsEnding() const {
    for (const auto& f : fingers_)
        if (f.first) return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled;
    return false;
}

bool TouchInput::apply(const Event& e) {
    Finger* f = findFinger(e.id);
    switch (e.action) {
        case PointerAction::Down: {
            if (f) {
                if (f->changedThisFrame) return false;
                f->window = e.window;
                return true;
            }
            if (firstIsEnding()) return false;
            bool makeFirst = std::none_of(fingers_.begin(), fingers_.end(),
                                          [](const Finger& o) { return o.first; });
            // Equal window positions give a zero delta, and the final true keeps the phase at
            // Began through the rest of beginFrame().
            fingers_.push_back({e.id, makeFirst, TouchPhase::Began, e.window, e.window, true});
            return true;
        }
        case PointerAction::Move:
            if (!f) return true;
            if (f->changedThisFrame) return false;
            f->window = e.window;
            return true;
        case PointerAction::Up:
        case PointerAction::Cancel:
            if (!f) return true;
            if (f->changedThisFrame) return false;
            if (e.action == PointerAction::Up) {
                f->window = e.window;
                f->phase = TouchPhase::Ended;
            } else {
                f->phase = TouchPhase::Canceled;
            }
            f->changedThisFrame = true;
            return true;
    }
    return true;
}

void TouchInput::beginFrame() {
    ++frameNumber_;
    // Fingers that ended last frame go before events are applied, so a waiting Down with the same
    // id starts a new finger instead of being taken as a move.
    std::erase_if(fingers_, [](const Finger& f) {
        return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled;
    });
    for (auto& f : fingers_) {
        f.previousWindow = f.window;
        f.changedThisFrame = false;
    }

    // Events of a finger keep their order: once one has to wait, the rest of that finger's
    // events wait behind it.
    std::deque<Event> waiting;
    // Without this list, an Up behind a waiting Down would find no finger and be dropped, leaving
    // the finger held once the Down is applied.
    std::vector<std::int64_t> blocked;
    for (const Event& e : pending_) {
        bool isBlocked = std::find(blocked.begin(), blocked.end(), e.id) != blocked.end();
        if (isBlocked || !apply(e)) {
            if (!isBlocked) blocked.push_back(e.id);
            waiting.push_back(e);
        }
    }
    pending_ = std::move(waiting);

    hasFirst_ = false;
    for (auto& f : fingers_) {
        if (!f.changedThisFrame)
            f.phase = f.window != f.previousWindow ? TouchPhase::Moved : TouchPhase::Stationary;
        if (f.first) {
            hasFirst_ = true;
            Vec2 delta = f.window - f.previousWindow;
            first_ = {f.id, f.phase, toScreen(f.window), {delta.x, -delta.y}};
        }
    }
    if (hasFirst_) queueForSteps(first_);
}

namespace {

bool continues(TouchPhase p) {
    return p == TouchPhase::Moved || p == TouchPhase::Stationary;
}

}  // namespace

void TouchInput::queueForSteps(const Touch& t) {
    if (t.phase == TouchPhase::Began) forSteps_.clear();
    if (continues(t.phase) && !forSteps_.empty()) {
        Touch& last = forSteps_.back();
        // Frames without a step fold into one entry: deltas (3, 0) and (2, 1) become (5, 1). A
        // Began entry is not merged into, so a step still sees the press by itself.
        if (continues(last.phase) && last.fingerId == t.fingerId) {
            last.position = t.position;
            last.deltaPosition += t.deltaPosition;
            if (t.phase == TouchPhase::Moved) last.phase = TouchPhase::Moved;
            return;
        }
    }
    forSteps_.push_back(t);
}

const Touch* TouchInput::stepTouch(std::uint64_t step) {
    if (step != stepNumber_) {
        stepNumber_ = step;
        hasStepTaken_ = true;
        if (!forSteps_.empty()) {
            stepTaken_ = forSteps_.front();
            forSteps_.erase(forSteps_.begin());
        } else if (hasFirst_ && first_.phase != TouchPhase::Ended &&
                   first_.phase != TouchPhase::Canceled) {
            // Nothing is left to hand out for the held finger; the zero delta keeps movement
            // already taken from counting again.
            stepTaken_ = {first_.fingerId, TouchPhase::Stationary, first_.position, {0, 0}};
        } else {
            hasStepTaken_ = false;
        }
    }
    return hasStepTaken_ ? &stepTaken_ : nullptr;
}

TouchInput::PendingStepInput TouchInput::pendingStepInput() const {
    PendingStepInput pending;
    for (const Touch& t : forSteps_) {
        if (continues(t.phase)) {
            pending.movement += t.deltaPosition;
        } else {
            pending.restarts = true;
            // Moved by (4, 0) then Ended leaves zero movement, while Began then Moved by (5, 2)
            // leaves (5, 2).
            pending.movement = Vec2(0, 0);
        }
    }
    return pending;
}

void TouchInput::reset() {
    pending_.clear();
    fingers_.clear();
    hasFirst_ = false;
    forSteps_.clear();
    hasStepTaken_ = false;
    // Makes the next stepTouch() look afresh even when its step number equals the last one read.
    stepNumber_ = ~std::uint64_t(0);
}

}  // namespace rf
