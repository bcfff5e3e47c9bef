#pragma once
// Two faults of a level's layout that the bot's games are watched for: the jump onto the wall
// starting again while the miner is already on it (the jump zone reached from the wall), and
// the miner hanging off the face, further out than anything it presses against would hold it,
// where it may be out of reach of the walking zone.
#include "bot/bot_view.h"

namespace rf::bot {

struct WallFaults {
    int rejumps = 0;            // jumps onto the wall started while climbing it
    double offFaceSeconds = 0;  // climbing time spent off the face, in stretches of hanging
};

class WallWatch {
public:
    // Further out from the blocks' centre plane than this, the miner is off the face: pressed
    // against the deepest block it stands about 1.75 out.
    static constexpr float kOffFace = 2.5f;
    // The jump onto the wall ends away from the face and the press takes a moment to close in;
    // only a longer stretch off the face is hanging.
    static constexpr double kHangSeconds = 1.0;

    // Once per frame with that frame's view and length. A new level starts from zero.
    void update(const BotView& view, double dt);
    const WallFaults& current() const { return current_; }

private:
    std::uint64_t levelId_ = 0;
    bool wasClimbing_ = false;
    double offStretch_ = 0;
    WallFaults current_;
};

}  // namespace rf::bot
