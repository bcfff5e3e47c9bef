#pragma once
// Runs every tween of the game. Tweens live in a pool of records addressed by slot and
// generation; a frame walks the list of live slots once, without allocating. The frame loop
// advances the engine after the timed routines (install() registers it); tests call update().
//
// Re-entrancy: callbacks may create and kill tweens at any time. A tween created during an
// update is first advanced by the next one. Killed tweens are flagged at once; their slots are
// reused only once the next update has finished.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/tween/record_pool.h"
#include "platform/tween/tween_record.h"

namespace rf {

class TweenEngine {
public:
    static TweenEngine& get();
    // Adds the engine to rf::Engine's frame hooks; calling it again does nothing.
    static void install();

    void update(float dt);
    // Stops every tween and sequence that belongs to `target`, without completing them.
    void killAll(const Object& target);
    // Stops everything, without completing (tests, shutting down).
    void killAll();
    // Tweens and sequences still running on their own (the tweens inside sequences excluded).
    std::size_t activeCount() const;

    struct TransformTween {
        TweenKind kind;
        Transform* transform;
        Vec4 end;
        float duration;
        std::uint8_t axis = 0;
        float vibrato = 0;
        float elasticity = 0;
    };
    TweenId create(const TransformTween& setup);
    TweenId create(TweenKind kind, std::unique_ptr<ValueAccess> access, const Vec4& end,
                   float duration);
    TweenId createSequence();

private:
    friend class Tween;
    friend class Sequence;

    TweenEngine() = default;
    TweenRecord* find(TweenId id);
    const TweenRecord* find(TweenId id) const;
    TweenId allocate();
    bool targetsAlive(const TweenRecord& r) const;
    // Plays a record to `elapsed` seconds since its start, delay included; true at its end.
    bool advance(std::uint32_t slot, double elapsed);
    bool advanceTween(std::uint32_t slot, double elapsed);
    bool advanceSequence(std::uint32_t slot, double elapsed);
    void captureStart(TweenRecord& r);
    void apply(TweenRecord& r, float progress);
    void stop(std::uint32_t slot);
    void finish(std::uint32_t slot);
    void finishRecord(std::uint32_t slot);
    // The sequence while its content may still change, else nullptr.
    TweenRecord* editableSequence(TweenId sequence);
    // At `at` seconds, or at the current end of the timeline when `at` is empty.
    void addToSequence(TweenId sequence, TweenId child, std::optional<double> at);
    void addCallbackToSequence(TweenId sequence, std::function<void()> callback,
                               std::optional<double> at);
    void sortOut(std::uint32_t slot, std::size_t& kept);
    void release(std::uint32_t slot);

    RecordPool pool_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::uint32_t> live_;  // slots driven by the frame loop, in creation order
    std::vector<std::uint32_t> released_;
    int busy_ = 0;  // inside update() or a completion; records must not be released then
};

}  // namespace rf
