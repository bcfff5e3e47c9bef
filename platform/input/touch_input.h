#pragma once
// The one finger the game is played with, rebuilt once per frame from the pointer events the
// backends report.
//
// Feeding (backends, the touch script, the bot): feedPointer() takes window pixels, origin at the
// top-left corner, y down, as SDL and browsers report them. Any number of events may arrive
// between two frames; beginFrame(), called once at the start of a frame, turns them into that
// frame's touch state, and an event arriving later is seen in the next frame.
//
// Reading (the game): firstTouch() and touchCount(), positions flipped to y up (touch.h).
//
// Frame rules, per finger:
//   - A Down gives Began at the press position, with no movement. Further events of that
//     finger that arrived in the same gap wait for the next frame, so the press position is
//     always seen and a press and release between two frames still gives Began, then Ended on
//     the next frame.
//   - Later frames give Moved when the finger's position changed since the previous frame and
//     Stationary when it did not; deltaPosition is the change.
//   - Up gives Ended at the release position (the movement up to it included); Cancel gives
//     Canceled at the last position. The finger is gone in the frame after that.
//   - Events of a finger that is not down (hover moves, a stray release) are dropped; a second
//     Down of a finger already down is taken as a move.
// First touch: a finger pressed while no first touch is held becomes the first touch for its
// whole life. Fingers pressed while it is held are counted by touchCount() but never become the
// first touch, not even after it lifts, so a second finger can never take over the game's
// drag. A press arriving in the frame the first touch ends waits one frame and then becomes the
// new first touch.
//
// Physics steps read the first touch through stepTouch(): a frame's movement waits there until
// a step takes it, so a frame without a step loses nothing and two steps in one frame do not
// count it twice. A press or a lift that no step has seen yet is shown to the next step before
// the movement that followed it.
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/input/touch.h"

namespace rf {

// Margins in window pixels along each edge of the screen where a notch, rounded corners or the
// home bar may hide what is drawn.
struct ScreenInsets {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    bool operator==(const ScreenInsets&) const = default;
};

class TouchInput {
public:
    // The one instance the backends feed and the game reads.
    static TouchInput& instance();

    TouchInput() = default;

    void setScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    // The safe area of the screen as margins; none by default. Negative margins count as none,
    // and margins that together leave no room are scaled down so one pixel stays free.
    void setSafeInsets(const ScreenInsets& insets);
    const ScreenInsets& safeInsets() const { return safeInsets_; }

    // Window pixels, y down. Any id the backend keeps unique per finger.
    void feedPointer(std::int64_t id, PointerAction action, float x, float y);
    void beginFrame();

    // The first touch of this frame, or nullptr when no first touch is held.
    const Touch* firstTouch() const { return hasFirst_ ? &first_ : nullptr; }
    // Every finger seen this frame, including those ending in it.
    int touchCount() const { return int(fingers_.size()); }
    // Counts beginFrame() calls; lets readers do their per-frame work once.
    std::uint64_t frameNumber() const { return frameNumber_; }

    // The first touch as physics step number `step` sees it: the oldest press, lift or summed
    // movement no earlier step has taken, else the finger resting where it is; nullptr when no
    // finger is down and nothing waits. Reads in the same step give the same touch.
    const Touch* stepTouch(std::uint64_t step);
    // What the next step will take on top of the axes it holds: whether a press or a lift
    // waits (which sets them back to zero first), and the movement after it (screen pixels).
    struct PendingStepInput {
        bool restarts = false;
        Vec2 movement{0, 0};
    };
    PendingStepInput pendingStepInput() const;

    // Window pixels (y down) to the game's screen convention (y up), and back.
    Vec2 toScreen(Vec2 window) const { return {window.x, float(screenHeight_) - window.y}; }
    Vec2 toWindow(Vec2 screen) const { return {screen.x, float(screenHeight_) - screen.y}; }

    // Forgets every finger and pending event (scene tests, a lost window focus).
    void reset();

private:
    struct Event {
        std::int64_t id;
        PointerAction action;
        Vec2 window;
    };
    struct Finger {
        std::int64_t id;
        bool first;
        TouchPhase phase;
        Vec2 window;
        Vec2 previousWindow;
        bool changedThisFrame;  // began or ended in this frame; later events wait
    };
    Finger* findFinger(std::int64_t id);
    bool firstIsEnding() const;
    // False when the event has to wait for the next frame.
    bool apply(const Event& e);
    void queueForSteps(const Touch& t);

    int screenWidth_ = 1080;
    int screenHeight_ = 1920;
    ScreenInsets requestedInsets_;
    ScreenInsets safeInsets_;
    std::deque<Event> pending_;
    std::vector<Finger> fingers_;  // in press order
    Touch first_;
    bool hasFirst_ = false;
    std::uint64_t frameNumber_ = 0;
    // Press, movement and lift not yet taken by a step; a press drops what came before it, so
    // it never holds more than three.
    std::vector<Touch> forSteps_;
    Touch stepTaken_;
    bool hasStepTaken_ = false;
    std::uint64_t stepNumber_ = ~std::uint64_t(0);
};

}  // namespace rf
