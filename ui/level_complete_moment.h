#pragma once
// The payoff of passing a level: when the next-level button first slides in, a "LEVEL
// COMPLETE" banner pops up with a burst of confetti and its fanfare, and the button pulses
// until it is pressed. It watches the button instead of being told, so the HUD's own rules for
// when the level is passed stay in one place.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace rf {

class LevelCompleteMoment : public ComponentImpl<LevelCompleteMoment, Behaviour> {
public:
    Ref<GameObject> NextLevelHolder;  // the HUD's; active once the level is passed
    Ref<GameObject> NextLevelButton;
    Ref<GameObject> Banner;
    std::vector<Ref<RectTransform>> Confetti;
    float BannerSeconds = 2.6f;
    float PulseScale = 0.08f;
    float PulsePerSecond = 1.6f;

    void start() override;
    void update() override;
    void visitRefs(RefVisitor& v) override;

    bool celebrating() const { return shownFor_ >= 0; }

private:
    void celebrate();
    void animateConfetti(float dt);

    struct Piece {
        Vec2 velocity;
        float spin;
    };
    std::vector<Piece> pieces_;
    bool wasPassed_ = false;
    float shownFor_ = -1;
    float pulseTime_ = 0;
};

}  // namespace rf
