#pragma once
// The engine's record of one tween or sequence. Hot fields come first: the frame loop reads
// them for every live tween; callbacks, accessors and sequence items are touched only by the
// tweens that have them.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "platform/tween/value_access.h"

namespace rf {

class Transform;

enum class TweenKind : std::uint8_t {
    Move,           // world position
    MoveLocal,      // local position
    MoveAxis,       // one axis of the world position
    MoveLocalAxis,  // one axis of the local position
    Rotate,         // world rotation
    RotateLocal,    // local rotation
    Scale,          // local scale
    PunchScale,
    PunchPosition,  // local position
    Value,          // through a getter and a setter
    Fade,           // the alpha of a colour through a getter and a setter
    Sequence,
};

struct SequenceItem {
    double at = 0;    // seconds from the sequence's start
    double span = 0;  // the child's delay and all its loops; 0 for a callback
    std::uint32_t child = 0;
    bool isCallback = false;
    bool fired = false;
    std::function<void()> callback;
};

struct TweenRecord {
    std::uint32_t generation = 1;
    bool alive = false;
    bool started = false;  // past its delay, start value captured
    bool nested = false;   // driven by a sequence, not by the frame loop
    TweenKind kind = TweenKind::Value;
    std::uint8_t axis = 0;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    float overshoot = kDefaultOvershoot;
    float delay = 0;
    float duration = 0;
    double elapsed = 0;  // since creation, delay included
    ObjectId targetId = 0;
    ObjectId transformId = 0;
    Transform* transform = nullptr;  // valid while transformId exists
    Vec4 start{0.0f};
    Vec4 end{0.0f};  // the punch vector for punches; a quaternion as (x, y, z, w)
    float vibrato = 0;
    float elasticity = 0;

    std::unique_ptr<ValueAccess> access;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
    std::vector<SequenceItem> items;
    double timelineEnd = 0;
};

}  // namespace rf
