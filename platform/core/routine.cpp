/*
 * Keeps suspended coroutines in a slot table and resumes them from the frame loop. start() runs a
 * routine to its first wait, where await_suspend() records what it waits for and puts its ID on
 * one of two waiting lists; resumeFrame() and resumeEndOfFrame() take those lists and resume what
 * is due. Stopping a routine leaves its ID on the list, and the generation check filters it out
 * later. The table is shared and unlocked, so calls must come from one thread.
 */
#include "platform/core/routine.h"

#include <algorithm>
#include <exception>
#include <unordered_map>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/time.h"

namespace rf {

namespace {
// Routines live in a slot table; a RoutineId is (generation << 32 | slot), like object IDs, so
// a stale ID never stops a later routine.
struct Entry {
    // Null marks a free slot; otherwise the table owns the coroutine frame and release() destroys
    // it.
    Routine::Handle handle;
    ObjectId owner = 0;
    std::uint32_t generation = 1;
    wait::Kind kind = wait::Kind::NextFrame;
    double wakeTime = 0;
    std::function<bool()> condition;
    bool running = false;        // being resumed right now
    bool stopRequested = false;  // stopped while running: freed when it suspends
};

struct State {
    // Slot 0 is a dummy, which lets liveSlot() and start() use 0 for "none".
    std::vector<Entry> entries = std::vector<Entry>(1);
    std::vector<std::uint32_t> freeSlots;
    std::vector<RoutineId> frameWaiters;  // next frame, seconds, until
    std::vector<RoutineId> endOfFrameWaiters;
    std::vector<RoutineId> scratch;
    // A stack, because a routine may start another one in its body; the inner one then runs to its
    // first wait while the outer is still being resumed.
    std::vector<std::uint32_t> resumeStack;  // slots being resumed, innermost last
    std::unordered_map<ObjectId, std::vector<std::uint32_t>> byOwner;
};

State& state() {
    static State s;
    return s;
}

RoutineId idOf(std::uint32_t slot) {
    return (RoutineId(state().entries[slot].generation) << 32) | slot;
}

Entry* entryOf(RoutineId id) {
    auto& s = state();
    const auto slot = std::uint32_t(id & 0xffffffffu);
    if (slot == 0 || slot >= s.entries.size()) return nullptr;
    Entry& e = s.entries[slot];
    if (!e.handle || e.generation != std::uint32_t(id >> 32)) return nullptr;
    return &e;
}

// Frees a slot whose routine is suspended or done; destroying the frame runs the destructors of
// its locals. The new generation makes IDs still on a waiting list stale.
void release(std::uint32_t slot) {
    auto& s = state();
    Entry& e = s.entries[slot];
    if (auto it = s.byOwner.find(e.owner); it != s.byOwner.end()) {
        auto& slots = it->second;
        slots.erase(std::find(slots.begin(), slots.end(), slot));
        if (slots.empty()) s.byOwner.erase(it);
    }
    if (e.handle) e.handle.destroy();
    e.handle = nullptr;
    e.condition = nullptr;
    e.owner = 0;
    e.stopRequested = false;
    ++e.generation;
    s.freeSlots.push_back(slot);
}

// Resumes one routine; returns true when it is still waiting afterwards.
bool resume(std::uint32_t slot) {
    auto& s = state();
    s.resumeStack.push_back(slot);
    s.entries[slot].running = true;
    s.entries[slot].handle.resume();
    s.resumeStack.pop_back();
    // Looked up again after the resume: the routine may have started others and grown entries,
    // which would leave an earlier reference dangling.
    Entry& e = s.entries[slot];
    e.running = false;
    if (e.handle.done() || e.stopRequested) {
        release(slot);
        return false;
    }
    return true;
}

// The slot of a routine that is still waiting under this ID, or 0.
std::uint32_t liveSlot(RoutineId id) {
    const Entry* e = entryOf(id);
    return e && !e->stopRequested ? std::uint32_t(id & 0xffffffffu) : 0;
}
}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown to learn its type. Once this handler returns, the coroutine reaches its final
        // suspend, so resume() finds it done and releases it.
        throw;
    } catch (const std::exception& ex) {
        log::error("a timed routine stopped on an exception: {}", ex.what());
    } catch (...) {
        log::error("a timed routine stopped on an unknown exception");
    }
}

void wait::Awaiter::await_suspend(coro::coroutine_handle<>) {
    auto& s = state();
    if (s.resumeStack.empty()) return;
    // The innermost routine being resumed is the one that is suspending now.
    const std::uint32_t slot = s.resumeStack.back();
    Entry& e = s.entries[slot];
    e.kind = kind;
    e.wakeTime = Time::time() + seconds;
    e.condition = std::move(condition);
    if (kind == Kind::EndOfFrame)
        s.endOfFrameWaiters.push_back(idOf(slot));
    else
        s.frameWaiters.push_back(idOf(slot));
}

RoutineScheduler& RoutineScheduler::get() {
    static RoutineScheduler scheduler;
    return scheduler;
}

RoutineId RoutineScheduler::start(Routine routine, ObjectId owner) {
    auto& s = state();
    std::uint32_t slot;
    if (!s.freeSlots.empty()) {
        slot = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        slot = std::uint32_t(s.entries.size());
        s.entries.emplace_back();
    }
    // Ownership passes to the table, so the Routine parameter no longer destroys the frame when it
    // goes out of scope.
    s.entries[slot].handle = routine.release();
    s.entries[slot].owner = owner;
    s.byOwner[owner].push_back(slot);
    // Taken before the resume, because a routine that finishes at once is released and its slot
    // gets a new generation.
    const RoutineId id = idOf(slot);
    return resume(slot) ? id : 0;
}

void RoutineScheduler::stop(RoutineId id) {
    Entry* e = entryOf(id);
    if (!e) return;
    const auto slot = std::uint32_t(id & 0xffffffffu);
    // A coroutine must not be destroyed while it executes, so one that stops itself is flagged and
    // resume() frees it at its next suspension.
    if (e->running)
        e->stopRequested = true;
    else
        release(slot);
}

void RoutineScheduler::stopAllOf(ObjectId owner) {
    auto& s = state();
    auto it = s.byOwner.find(owner);
    if (it == s.byOwner.end()) return;
    // Copied, because release() erases from this list and drops the map entry with the last slot.
    const std::vector<std::uint32_t> slots = it->second;
    for (std::uint32_t slot : slots) {
        Entry& e = s.entries[slot];
        if (e.running)
            e.stopRequested = true;
        else
            release(slot);
    }
}

bool RoutineScheduler::isRunning(RoutineId id) const {
    const Entry* e = entryOf(id);
    return e && !e->stopRequested;
}

void RoutineScheduler::resumeFrame(double now) {
    auto& s = state();
    // The waiting list is taken whole: a routine that waits again during this pass, or a new
    // one, lands in the fresh list and is looked at next frame. The two buffers swap roles
    // each frame, so steady play allocates nothing.
    std::vector<RoutineId> waiting;
    waiting.swap(s.frameWaiters);
    s.frameWaiters.swap(s.scratch);
    for (RoutineId id : waiting) {
        const std::uint32_t slot = liveSlot(id);
        if (!slot) continue;
        Entry& e = s.entries[slot];
        bool ready = true;
        // The tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to
        // 0.9999999999999999, which still ends a wait until 1.0.
        if (e.kind == wait::Kind::Seconds) ready = now + 1e-9 >= e.wakeTime;
        if (e.kind == wait::Kind::Until) ready = !e.condition || e.condition();
        if (ready)
            resume(slot);
        else
            s.frameWaiters.push_back(id);
    }
    // clear() keeps the capacity, which the swap hands to scratch for the next frame.
    waiting.clear();
    s.scratch.swap(waiting);
}

void RoutineScheduler::resumeEndOfFrame() {
    auto& s = state();
    std::vector<RoutineId> waiting;
    // Taken whole, so a routine that waits for the end of the frame again is resumed by the next
    // call, not in this loop.
    waiting.swap(s.endOfFrameWaiters);
    for (RoutineId id : waiting)
        if (const std::uint32_t slot = liveSlot(id)) resume(slot);
}

std::size_t RoutineScheduler::waitingCount() const {
    std::size_t n = 0;
    for (const Entry& e : state().entries)
        if (e.handle && !e.stopRequested) ++n;
    return n;
}

void RoutineScheduler::clear() {
    auto& s = state();
    // A routine that is running when this is called is passed over, since its frame is in use.
    for (std::uint32_t slot = 1; slot < s.entries.size(); ++slot)
        if (s.entries[slot].handle && !s.entries[slot].running) release(slot);
    s.frameWaiters.clear();
    s.endOfFrameWaiters.clear();
}

}  // namespace rf
