#include "platform/tween/tween_engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/tween/punch.h"

namespace rf {

namespace {

constexpr double kForever = std::numeric_limits<double>::infinity();

// Written as a * (1 - t) + b * t so that t = 0 and t = 1 give a and b exactly.
Vec4 mix(const Vec4& a, const Vec4& b, float t) {
    return a * (1.0f - t) + b * t;
}
float mix(float a, float b, float t) {
    return a * (1.0f - t) + b * t;
}

Quat toQuat(const Vec4& v) {
    return Quat(v.w, v.x, v.y, v.z);
}
Vec4 fromQuat(const Quat& q) {
    return Vec4(q.x, q.y, q.z, q.w);
}

// The delay plus every loop; an endless tween counts one loop (it is only ever asked inside a
// sequence, where endless loops run once).
double spanOf(const TweenRecord& r) {
    return double(r.delay) + double(r.duration) * double(r.loops > 0 ? r.loops : 1);
}

// Where the last loop leaves the value: at the end, or back at the start after an even number
// of Yoyo loops.
float finalProgress(const TweenRecord& r) {
    const bool backAtStart = r.loopType == LoopType::Yoyo && r.loops > 0 && r.loops % 2 == 0;
    return backAtStart ? 0.0f : 1.0f;
}

// Keeps the items in time order; items due at the same time keep the order they were added in.
void placeItem(TweenRecord& seq, SequenceItem item) {
    auto pos = seq.items.begin();
    while (pos != seq.items.end() && pos->at <= item.at) ++pos;
    seq.items.insert(pos, std::move(item));
}

bool isPunch(TweenKind k) {
    return k == TweenKind::PunchScale || k == TweenKind::PunchPosition;
}

}  // namespace

TweenEngine& TweenEngine::get() {
    static TweenEngine engine;
    return engine;
}

void TweenEngine::install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::get().frameHooks.push_back([](float dt) { TweenEngine::get().update(dt); });
}

TweenRecord* TweenEngine::find(TweenId id) {
    if (id.generation == 0 || id.slot >= pool_.size()) return nullptr;
    TweenRecord& r = pool_[id.slot];
    return r.alive && r.generation == id.generation ? &r : nullptr;
}

const TweenRecord* TweenEngine::find(TweenId id) const {
    return const_cast<TweenEngine*>(this)->find(id);
}

TweenId TweenEngine::allocate() {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = pool_.grow();
    }
    TweenRecord& r = pool_[slot];
    r.alive = true;
    live_.push_back(slot);
    return {slot, r.generation};
}

TweenId TweenEngine::create(const TransformTween& setup) {
    const TweenId id = allocate();
    TweenRecord& r = pool_[id.slot];
    r.kind = setup.kind;
    r.transform = setup.transform;
    r.transformId = setup.transform->instanceId();
    r.targetId = r.transformId;
    r.end = setup.end;
    r.duration = setup.duration;
    r.axis = setup.axis;
    r.vibrato = setup.vibrato;
    r.elasticity = setup.elasticity;
    // A punch has its own shape in time; easing it would bunch the oscillations up.
    if (isPunch(setup.kind)) r.ease = Ease::Linear;
    return id;
}

TweenId TweenEngine::create(TweenKind kind, std::unique_ptr<ValueAccess> access, const Vec4& end,
                            float duration) {
    const TweenId id = allocate();
    TweenRecord& r = pool_[id.slot];
    r.kind = kind;
    r.access = std::move(access);
    r.end = end;
    r.duration = duration;
    return id;
}

TweenId TweenEngine::createSequence() {
    const TweenId id = allocate();
    pool_[id.slot].kind = TweenKind::Sequence;
    return id;
}

bool TweenEngine::targetsAlive(const TweenRecord& r) const {
    if (r.transformId != 0 && !objectExists(r.transformId)) return false;
    return r.targetId == 0 || r.targetId == r.transformId || objectExists(r.targetId);
}

void TweenEngine::update(float dt) {
    if (busy_ > 0) {
        log::warn("tween update called from inside a tween callback; ignored");
        return;
    }
    ++busy_;
    // One pass advances the live tweens and squeezes the ended ones out of the list. Tweens
    // created by callbacks land behind `count` and wait for the next update.
    const std::size_t count = live_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t slot = live_[i];
        TweenRecord& r = pool_[slot];
        if (r.alive && !r.nested) {
            if (!targetsAlive(r)) {
                stop(slot);
            } else {
                r.elapsed += dt;
                if (advance(slot, r.elapsed) && r.alive) {
                    r.alive = false;
                    if (r.onComplete) r.onComplete();
                }
            }
        }
        sortOut(slot, kept);
    }
    for (std::size_t i = count; i < live_.size(); ++i) sortOut(live_[i], kept);
    live_.resize(kept);
    --busy_;
    for (std::uint32_t slot : released_) release(slot);
    released_.clear();
}

void TweenEngine::sortOut(std::uint32_t slot, std::size_t& kept) {
    // Nested tweens leave the list but stay allocated: their sequence releases them. The rest
    // is released after the pass, when no callback can be holding on to a record.
    const TweenRecord& r = pool_[slot];
    if (r.nested) return;
    if (r.alive)
        live_[kept++] = slot;
    else
        released_.push_back(slot);
}

bool TweenEngine::advance(std::uint32_t slot, double elapsed) {
    return pool_[slot].kind == TweenKind::Sequence ? advanceSequence(slot, elapsed)
                                                   : advanceTween(slot, elapsed);
}

bool TweenEngine::advanceTween(std::uint32_t slot, double elapsed) {
    TweenRecord& r = pool_[slot];
    if (elapsed < r.delay) return false;
    if (!r.started) {
        captureStart(r);
        r.started = true;
    }
    // A tween without length is over at once, however many loops it was given.
    const bool done = r.duration <= 0 || (r.loops > 0 && elapsed >= spanOf(r));
    float progress;
    if (done) {
        progress = finalProgress(r);
    } else {
        const double local = elapsed - double(r.delay);
        const double loop = std::floor(local / double(r.duration));
        float t = float((local - loop * double(r.duration)) / double(r.duration));
        const bool backwards = (static_cast<std::uint64_t>(loop) & 1u) != 0;
        if (r.loopType == LoopType::Yoyo && backwards) t = 1.0f - t;
        progress = evaluateEase(r.ease, t, r.overshoot);
    }
    apply(r, progress);
    if (r.onUpdate) r.onUpdate();
    return done;
}

bool TweenEngine::advanceSequence(std::uint32_t slot, double elapsed) {
    TweenRecord& seq = pool_[slot];
    if (elapsed < seq.delay) return false;
    seq.started = true;
    const double time = elapsed - double(seq.delay);
    // Items are kept in time order, so everything due by `time` runs in the order it is due.
    for (SequenceItem& item : seq.items) {
        if (item.at > time) break;
        if (item.isCallback) {
            if (!item.fired) {
                item.fired = true;
                item.callback();
            }
        } else {
            TweenRecord& child = pool_[item.child];
            if (!child.alive) continue;
            if (!targetsAlive(child)) {
                stop(item.child);
                continue;
            }
            const double local = time - item.at >= item.span ? item.span : time - item.at;
            if (advanceTween(item.child, local) && child.alive) {
                child.alive = false;
                if (child.onComplete) child.onComplete();
            }
        }
        // A callback may have killed the sequence; the rest of it must not run.
        if (!seq.alive) return false;
    }
    return time >= seq.timelineEnd;
}

void TweenEngine::captureStart(TweenRecord& r) {
    Transform* t = r.transform;
    switch (r.kind) {
        case TweenKind::Move:
            r.start = Vec4(t->position(), 0);
            break;
        case TweenKind::MoveLocal:
        case TweenKind::PunchPosition:
            r.start = Vec4(t->localPosition(), 0);
            break;
        case TweenKind::MoveAxis:
            r.start.x = t->position()[r.axis];
            break;
        case TweenKind::MoveLocalAxis:
            r.start.x = t->localPosition()[r.axis];
            break;
        case TweenKind::Rotate:
        case TweenKind::RotateLocal:
            r.start = fromQuat(r.kind == TweenKind::Rotate ? t->rotation() : t->localRotation());
            break;
        case TweenKind::Scale:
        case TweenKind::PunchScale:
            r.start = Vec4(t->localScale(), 0);
            break;
        case TweenKind::Value:
        case TweenKind::Fade:
            r.start = r.access->read();
            break;
        case TweenKind::Sequence:
            break;
    }
}

void TweenEngine::apply(TweenRecord& r, float progress) {
    Transform* t = r.transform;
    switch (r.kind) {
        case TweenKind::Move:
            t->setPosition(Vec3(mix(r.start, r.end, progress)));
            break;
        case TweenKind::MoveLocal:
            t->setLocalPosition(Vec3(mix(r.start, r.end, progress)));
            break;
        case TweenKind::MoveAxis: {
            Vec3 p = t->position();
            p[r.axis] = mix(r.start.x, r.end.x, progress);
            t->setPosition(p);
            break;
        }
        case TweenKind::MoveLocalAxis: {
            Vec3 p = t->localPosition();
            p[r.axis] = mix(r.start.x, r.end.x, progress);
            t->setLocalPosition(p);
            break;
        }
        case TweenKind::Rotate:
        case TweenKind::RotateLocal: {
            // glm::slerp turns the shorter way: it flips the target when the two rotations lie
            // on opposite halves of the quaternion sphere.
            const Quat from = toQuat(r.start);
            const Quat to = toQuat(r.end);
            const Quat q = progress == 1.0f   ? to
                           : progress == 0.0f ? from
                                              : glm::slerp(from, to, progress);
            if (r.kind == TweenKind::Rotate)
                t->setRotation(q);
            else
                t->setLocalRotation(q);
            break;
        }
        case TweenKind::Scale:
            t->setLocalScale(Vec3(mix(r.start, r.end, progress)));
            break;
        case TweenKind::PunchScale:
            t->setLocalScale(Vec3(r.start) +
                             punchOffset(Vec3(r.end), progress, r.vibrato, r.elasticity));
            break;
        case TweenKind::PunchPosition:
            t->setLocalPosition(Vec3(r.start) +
                                punchOffset(Vec3(r.end), progress, r.vibrato, r.elasticity));
            break;
        case TweenKind::Value:
            r.access->write(mix(r.start, r.end, progress));
            break;
        case TweenKind::Fade: {
            // Only the alpha belongs to the fade; the colour may change under it.
            Vec4 c = r.access->read();
            c.w = mix(r.start.w, r.end.w, progress);
            r.access->write(c);
            break;
        }
        case TweenKind::Sequence:
            break;
    }
}

void TweenEngine::stop(std::uint32_t slot) {
    TweenRecord& r = pool_[slot];
    r.alive = false;
    for (const SequenceItem& item : r.items)
        if (!item.isCallback) stop(item.child);
}

void TweenEngine::finish(std::uint32_t slot) {
    // Completing a tween whose target is gone would write to freed memory; it just stops.
    if (!targetsAlive(pool_[slot])) {
        stop(slot);
        return;
    }
    ++busy_;
    finishRecord(slot);
    --busy_;
}

void TweenEngine::finishRecord(std::uint32_t slot) {
    TweenRecord& r = pool_[slot];
    if (r.kind == TweenKind::Sequence) {
        advanceSequence(slot, kForever);
        if (!r.alive) return;  // a callback on the way killed it
        r.alive = false;
    } else {
        if (!r.started) {
            captureStart(r);
            r.started = true;
        }
        apply(r, finalProgress(r));
        // Ended before its last update runs, so that this update cannot complete it again.
        r.alive = false;
        if (r.onUpdate) r.onUpdate();
    }
    if (r.onComplete) r.onComplete();
}

TweenRecord* TweenEngine::editableSequence(TweenId sequence) {
    TweenRecord* r = find(sequence);
    if (!r || r->kind != TweenKind::Sequence) return nullptr;
    if (r->started) {
        log::warn("a sequence that is already playing cannot change; ignored");
        return nullptr;
    }
    return r;
}

void TweenEngine::addToSequence(TweenId sequence, TweenId child, std::optional<double> at) {
    TweenRecord* seq = editableSequence(sequence);
    TweenRecord* c = find(child);
    if (!seq || !c || c->nested || c->kind == TweenKind::Sequence) return;
    c->nested = true;
    c->elapsed = 0;
    c->started = false;
    if (c->loops < 0) c->loops = 1;
    SequenceItem item;
    item.at = at.value_or(seq->timelineEnd);
    item.span = spanOf(*c);
    item.child = child.slot;
    seq->timelineEnd = std::max(seq->timelineEnd, item.at + item.span);
    placeItem(*seq, std::move(item));
}

void TweenEngine::addCallbackToSequence(TweenId sequence, std::function<void()> callback,
                                        std::optional<double> at) {
    TweenRecord* seq = editableSequence(sequence);
    if (!seq) return;
    SequenceItem item;
    item.at = at.value_or(seq->timelineEnd);
    item.isCallback = true;
    item.callback = std::move(callback);
    seq->timelineEnd = std::max(seq->timelineEnd, item.at);
    placeItem(*seq, std::move(item));
}

void TweenEngine::killAll(const Object& target) {
    const ObjectId id = target.instanceId();
    for (std::uint32_t slot = 0; slot < pool_.size(); ++slot) {
        const TweenRecord& r = pool_[slot];
        if (r.alive && r.targetId == id) stop(slot);
    }
}

void TweenEngine::killAll() {
    for (std::uint32_t slot = 0; slot < pool_.size(); ++slot)
        if (pool_[slot].alive) stop(slot);
}

std::size_t TweenEngine::activeCount() const {
    std::size_t n = 0;
    for (std::uint32_t slot : live_)
        if (pool_[slot].alive && !pool_[slot].nested) ++n;
    return n;
}

void TweenEngine::release(std::uint32_t slot) {
    TweenRecord& r = pool_[slot];
    for (const SequenceItem& item : r.items)
        if (!item.isCallback) release(item.child);
    const std::uint32_t generation = r.generation + 1;
    r = TweenRecord();
    r.generation = generation == 0 ? 1 : generation;
    freeSlots_.push_back(slot);
}

}  // namespace rf
