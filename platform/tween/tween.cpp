/*
 * Turns calls on handles into edits of engine records. Each call looks its ID up again through the
 * engine and does nothing when no live record answers, so no handle keeps a record pointer between
 * calls. Plain settings are written straight into the record, while joining a sequence, stopping
 * and completing go through the engine, which keeps the timeline and the live state consistent. A
 * tween's delay and loops must be set before it joins a sequence.
 */
#include "platform/tween/tween.h"

#include "platform/core/log.h"
#include "platform/tween/tween_engine.h"

namespace rf {

namespace {
// A sequence has fixed its timeline when a tween joins it; changing the tween's length then
// would break the timeline.
bool timingLocked(const TweenRecord& r) {
    if (!r.nested) return false;
    log::warn("the timing of a tween inside a sequence cannot change; ignored");
    return true;
}
}  // namespace

Tween& Tween::setEase(Ease ease, float overshoot) {
    // Allowed inside a sequence too: the curve changes the values on the way, not the length.
    if (TweenRecord* r = TweenEngine::get().find(id_)) {
        r->ease = ease;
        r->overshoot = overshoot;
    }
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    if (TweenRecord* r = TweenEngine::get().find(id_); r && !timingLocked(*r)) {
        r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    if (TweenRecord* r = TweenEngine::get().find(id_); r && !timingLocked(*r)) r->delay = seconds;
    return *this;
}

Tween& Tween::setTarget(const Object& target) {
    // Replaces only the owner. A transform tween still stops when its transform is destroyed, but
    // killAll() then matches the new target instead of the transform.
    if (TweenRecord* r = TweenEngine::get().find(id_)) r->targetId = target.instanceId();
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> callback) {
    if (TweenRecord* r = TweenEngine::get().find(id_)) r->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (TweenRecord* r = TweenEngine::get().find(id_)) r->onComplete = std::move(callback);
    return *this;
}

void Tween::kill(bool complete) {
    TweenEngine& engine = TweenEngine::get();
    TweenRecord* r = engine.find(id_);
    if (!r) return;
    // Inside a sequence the sequence owns the clock; the tween can only drop out of it.
    if (complete && !r->nested)
        engine.finish(id_.slot);
    else
        engine.stop(id_.slot);
}

bool Tween::isActive() const {
    return TweenEngine::get().find(id_) != nullptr;
}

Sequence& Sequence::append(Tween tween) {
    TweenEngine::get().addToSequence(id_, tween.id(), std::nullopt);
    return *this;
}

Sequence& Sequence::insert(float time, Tween tween) {
    TweenEngine::get().addToSequence(id_, tween.id(), time);
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    // A pause is no item, just a later end: the next append starts there, and a trailing pause
    // delays completion.
    if (TweenRecord* r = TweenEngine::get().editableSequence(id_)) r->timelineEnd += seconds;
    return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
    if (TweenRecord* r = TweenEngine::get().editableSequence(id_)) {
        // One shift for all items keeps them in time order, so no sorting is needed. Items at 0
        // and 2 with the end at 3, moved by 1, lie at 1 and 3 with the end at 4.
        for (SequenceItem& item : r->items) item.at += seconds;
        r->timelineEnd += seconds;
    }
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
    TweenEngine::get().addCallbackToSequence(id_, std::move(callback), std::nullopt);
    return *this;
}

Sequence& Sequence::insertCallback(float time, std::function<void()> callback) {
    TweenEngine::get().addCallbackToSequence(id_, std::move(callback), time);
    return *this;
}

Sequence& Sequence::setDelay(float seconds) {
    // Editing closes when the delay has passed and playback starts, so the delay can still change
    // while it is running.
    if (TweenRecord* r = TweenEngine::get().editableSequence(id_)) r->delay = seconds;
    return *this;
}

Sequence& Sequence::setTarget(const Object& target) {
    if (TweenRecord* r = TweenEngine::get().find(id_)) r->targetId = target.instanceId();
    return *this;
}

Sequence& Sequence::onComplete(std::function<void()> callback) {
    if (TweenRecord* r = TweenEngine::get().find(id_)) r->onComplete = std::move(callback);
    return *this;
}

void Sequence::kill(bool complete) {
    TweenEngine& engine = TweenEngine::get();
    if (!engine.find(id_)) return;
    // No nested check as in Tween::kill: the engine refuses to put a sequence inside another, so a
    // sequence always has its own clock.
    if (complete)
        engine.finish(id_.slot);
    else
        engine.stop(id_.slot);
}

bool Sequence::isActive() const {
    return TweenEngine::get().find(id_) != nullptr;
}

}  // namespace rf
