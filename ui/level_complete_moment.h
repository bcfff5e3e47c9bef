#pragma once
// The payoff of passing a level: when the next-level button first slides in, a "LEVEL
// COMPLETE" banner pops up with a burst of confetti and its fanfare, and the button pulses
// until it is pressed; then it shrinks away. It watches the button instead of being told, so the
// HUD's own rules for when the level is passed stay in one place.
//
// The miner is the hero of the moment: the banner never covers him, nor the HUD's buttons, nor
// the prices rising. It stands at its home under the HUD while that is clear, and where he is
// about to come (he leaps out of the level and the camera catches up with him, so he crosses
// the screen) it pops up again in the nearest clear place, beside his way where there is room
// for it (a little smaller where that makes the room), or else above or under him.
#include <optional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_canvas.h"
#include "ui/pop_up_placement.h"
#include "ui/ui_manager.h"

namespace rf {

class LevelCompleteMoment : public ComponentImpl<LevelCompleteMoment, Behaviour> {
public:
    Ref<GameObject> NextLevelHolder;  // the HUD's; active once the level is passed
    Ref<GameObject> NextLevelButton;
    Ref<UIManager> Hud;  // tells when NEXT has been pressed
    // The banner's place, a top widget of Canvas, and the plate that pops up in it.
    Ref<GameObject> Banner;
    Ref<GameObject> BannerPlate;
    Ref<UiCanvas> Canvas;
    Ref<RectTransform> Burst;  // the confetti's origin, a top widget of Canvas
    std::vector<Ref<RectTransform>> Confetti;
    // Where the banner stands when nothing is in its way, as a share of the safe area.
    Vec2 BannerHome{0.5f, 0.72f};
    float BannerSeconds = 2.6f;
    float PulseScale = 0.08f;
    float PulsePerSecond = 1.6f;
    // Pressed, the button has done its job: after its press bounce it shrinks away, and at once
    // where the miner's leap comes under it.
    float PressBounceSeconds = 0.12f;
    float ButtonShrinkSeconds = 0.15f;
    // How far ahead the miner's way on the screen is foreseen, for the banner to stay where it
    // is and for a new place; and the room kept around him.
    float LookAheadSeconds = 0.15f;
    float PlaceLookAheadSeconds = 0.5f;
    float HeroGapPixels = 12.0f;

    void start() override;
    void update() override;
    void visitRefs(RefVisitor& v) override;

    bool celebrating() const { return shownFor_ >= 0; }

private:
    // The miner and his tray on the screen of `camera`, as drawn; none without them.
    std::optional<ScreenBox> heroBox(const Camera& camera) const;
    // Where he is, `hero`, and where he is going in `seconds`, each edge carried on at the speed
    // it moved in the last frame, with the room kept around him.
    ScreenBox heroWay(const ScreenBox& hero, float seconds, float dt) const;
    Vec2 canvasToPixels(const Camera& camera) const;
    void celebrate(const std::optional<ScreenBox>& hero);
    // The pulse until NEXT is pressed, then its press bounce and its shrink, off the miner.
    void animateButton(const std::optional<ScreenBox>& hero, float dt);
    // The largest scale of the pressed button that keeps it off the miner's way ahead.
    float pressedButtonRoom(const ScreenBox& hero, float dt) const;
    void showBanner(const std::optional<ScreenBox>& hero, float dt);
    void animateConfetti(float dt);
    // Keeps the banner off the miner's way, the HUD and the prices; while no place is clear of
    // him and the HUD, it is hidden.
    void placeBanner(const std::optional<ScreenBox>& hero, float dt);
    void putBannerAt(const Vec2& centreCanvas);
    // The prices that would rise onto the banner fade before they reach it, or go.
    void makeWayForBanner(const Camera& camera, const ScreenBox& banner);

    struct Piece {
        Vec2 velocity;
        float spin;
    };
    std::vector<Piece> pieces_;
    std::vector<Ref<GameObject>> hero_;
    std::optional<ScreenBox> heroBefore_;
    bool wasPassed_ = false;
    bool placed_ = false;
    float shownFor_ = -1;
    float popAge_ = 0;
    float pulseTime_ = 0;
    float pressedFor_ = -1;
    float pressedScale_ = 1;
    float bannerScale_ = 1;
};

}  // namespace rf
