#pragma once
// Handles to running tweens and sequences. A handle is an ID, never a pointer: once its tween
// has ended or been killed, every call on it does nothing and isActive() is false, so game code
// may keep handles as long as it likes.
#include <cstdint>
#include <functional>

#include "platform/core/object.h"
#include "platform/tween/ease.h"

namespace rf {

enum class LoopType {
    Restart,  // every loop runs from the start value to the end value
    Yoyo,     // loops run forward, back, forward ...
};

struct TweenId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0 never names a live tween
    bool operator==(const TweenId&) const = default;
};

class Tween {
public:
    Tween() = default;
    explicit Tween(TweenId id) : id_(id) {}

    Tween& setEase(Ease ease, float overshoot = kDefaultOvershoot);
    // `loops` runs in total; -1 loops for ever, 0 counts as 1. Inside a sequence an endless
    // tween runs once.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    Tween& setDelay(float seconds);
    // The object the tween belongs to: killAll(target) stops it, and it stops silently once
    // the target is destroyed. Tweens of a transform belong to that transform from the start.
    Tween& setTarget(const Object& target);
    Tween& onUpdate(std::function<void()> callback);
    Tween& onComplete(std::function<void()> callback);

    // Stops the tween. With `complete`, it first jumps to its end value (the end of its last
    // loop; of one forward run when endless) and calls its completion callback.
    void kill(bool complete = false);
    bool isActive() const;
    TweenId id() const { return id_; }

private:
    TweenId id_;
};

// A timeline of tweens, pauses and callbacks. Its content is fixed once it has started
// playing; what is added later is ignored.
class Sequence {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : id_(id) {}

    // Places `tween` at the current end of the timeline; the sequence then drives it.
    Sequence& append(Tween tween);
    // Places `tween` at `time` seconds from the sequence's start; the end moves only when the
    // tween ends later than the current end.
    Sequence& insert(float time, Tween tween);
    Sequence& appendInterval(float seconds);
    // Moves everything already placed `seconds` later.
    Sequence& prependInterval(float seconds);
    Sequence& appendCallback(std::function<void()> callback);
    Sequence& insertCallback(float time, std::function<void()> callback);
    Sequence& setDelay(float seconds);
    Sequence& setTarget(const Object& target);
    Sequence& onComplete(std::function<void()> callback);

    // With `complete`, plays the rest of the timeline at once, callbacks included.
    void kill(bool complete = false);
    bool isActive() const;
    TweenId id() const { return id_; }

private:
    TweenId id_;
};

}  // namespace rf
