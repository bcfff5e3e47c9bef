#pragma once
// A touch script replays one finger from a text file, one event per line:
//     time phase x y
// time in seconds of game time, phase one of began, moved, ended, canceled, and x y in window
// pixels with the origin at the top-left corner and y down, as read off a screenshot. '#'
// starts a comment; blank lines are skipped. Times may not decrease, and the phases must make
// sense for one finger (moved, ended and canceled only while it is down, began only while it is
// up); anything else is an InputScriptError naming the line.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/touch_input.h"

namespace rf {

class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScriptedTouch {
    double time = 0;
    PointerAction action = PointerAction::Down;
    Vec2 window{0, 0};
    int line = 0;
};

class InputScript {
public:
    // sourceName prefixes error messages: "<sourceName>:<line>: <what is wrong>".
    static InputScript parse(std::string_view text, std::string_view sourceName = "input script");
    static InputScript load(const std::string& path);

    const std::vector<ScriptedTouch>& events() const { return events_; }

private:
    std::vector<ScriptedTouch> events_;
};

// Feeds a script into TouchInput frame by frame. Call feedUntil() with the game time of the frame
// about to run, before TouchInput::beginFrame(): an event is seen in the first frame whose time
// has reached the event's time.
class InputScriptPlayer {
public:
    static constexpr std::int64_t kFingerId = 0x5C41;

    explicit InputScriptPlayer(InputScript script) : script_(std::move(script)) {}

    void feedUntil(double frameTime, TouchInput& input);
    bool finished() const { return next_ >= script_.events().size(); }

private:
    InputScript script_;
    std::size_t next_ = 0;
};

}  // namespace rf
