#pragma once
// The touch record the game reads. Positions are screen pixels with the origin at the bottom-left
// corner and y growing upward, the convention the game's movement rules are written in.
#include <cstdint>

#include "platform/core/math.h"

namespace rf {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    std::int64_t fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0, 0};
    // Movement since the previous frame; zero in the Began frame.
    Vec2 deltaPosition{0, 0};
};

// What a backend reports about one pointer (a finger, or the mouse acting as one).
enum class PointerAction { Down, Move, Up, Cancel };

}  // namespace rf
