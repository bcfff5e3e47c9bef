#pragma once
// A finger driven by code (the built-in bot): it feeds TouchInput like a backend would, so the
// game cannot tell it from a real touch. Positions are the game's screen pixels (y up), the
// same space as Touch::position and the canvas's widget positions.
#include <cstdint>

#include "platform/input/touch_input.h"

namespace rf {

class SyntheticFinger {
public:
    static constexpr std::int64_t kDefaultId = 0xB07;

    explicit SyntheticFinger(TouchInput& input = TouchInput::instance(),
                             std::int64_t id = kDefaultId)
        : input_(&input), id_(id) {}

    // press() while down moves the finger instead; moveTo(), release() and cancel() while up
    // do nothing.
    void press(Vec2 screen);
    void moveTo(Vec2 screen);
    void release();
    void cancel();

    bool isDown() const { return down_; }
    Vec2 position() const { return position_; }

private:
    void feed(PointerAction action);

    TouchInput* input_;
    std::int64_t id_;
    bool down_ = false;
    Vec2 position_{0, 0};
};

}  // namespace rf
