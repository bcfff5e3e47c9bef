#pragma once
// The built-in bot: each frame, before the frame reads its input, it looks at the game, lets
// the brain decide and moves one synthetic finger accordingly. The game sees nothing but that
// finger: drags from a free spot of the screen steer the miner, taps press the HUD's buttons.
#include "bot/bot_brain.h"
#include "bot/bot_view.h"
#include "platform/core/scene.h"
#include "platform/input/synthetic_finger.h"

namespace rf::bot {

class Autoplay {
public:
    explicit Autoplay(TouchInput& input = TouchInput::instance());

    // Call before TouchInput::beginFrame() of the frame about to run, at its game time.
    void beforeFrame(Scene* scene, double time);

    const BotBrain& brain() const { return brain_; }
    const BotView& lastView() const { return view_; }
    const SyntheticFinger& finger() const { return finger_; }

private:
    // A tap is three frames: lift a finger that steers, come down on the button, let go.
    enum class TapStage { None, Press, Release };

    void steer(Scene* scene, Vec2 stick);
    Vec2 anchorFor(Scene* scene) const;

    TouchInput& input_;
    SyntheticFinger finger_;
    BotBrain brain_;
    BotView view_;
    TapStage tapStage_ = TapStage::None;
    Vec2 tapAt_{0.0f};
};

}  // namespace rf::bot
