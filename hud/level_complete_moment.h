#pragma once
// The payoff of passing a level: when the next-level button first slides in, a "LEVEL
// COMPLETE" banner pops up with a shower of confetti and its fanfare, a short summary of the
// level on it counts up (the gems taken, what they fetch, the best of them), and the button
// pulses until it is pressed; then it shrinks away. It watches the button instead of being told,
// so the HUD's own rules for when the level is passed stay in one place.
//
// The banner takes one place for its whole showing, chosen as it pops up: under the HUD's top
// widgets across a portrait screen, or in the column beside the miner on a landscape one, off
// every HUD widget (the next-level button where it slides to) and whole in the safe area. While
// it shows, the camera keeps the miner out of it (CameraController::keepInside), and its
// confetti falls from its lower edge, behind it, so neither he nor a piece ever stands on it;
// prices that would rise onto it fade first.
#include <optional>
#include <vector>

#include "camera/camera_controller.h"
#include "hud/pop_up_placement.h"
#include "hud/ui_manager.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_canvas.h"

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
    // The summary's values, and the best gem's picture, from the HUD's gem pictures.
    Ref<UiLabel> GemsValue;
    Ref<UiLabel> MoneyValue;
    Ref<UiLabel> BestValue;
    Ref<UiImage> BestIcon;
    float BannerSeconds = 4.0f;
    float CountSeconds = 1.2f;
    // The room kept between the banner and the HUD's widgets, the screen's edges and the miner.
    float GapPixels = 16.0f;
    float PulseScale = 0.08f;
    float PulsePerSecond = 1.6f;
    // Pressed, the button has done its job: after its press bounce it shrinks away, and at once
    // where the miner's leap comes under it.
    float PressBounceSeconds = 0.12f;
    float ButtonShrinkSeconds = 0.15f;
    // How far ahead the miner's way on the screen is foreseen for the pressed button to keep off
    // it, and the room kept around him.
    float LookAheadSeconds = 0.15f;
    float HeroGapPixels = 12.0f;

    void start() override;
    void update() override;
    void visitRefs(RefVisitor& v) override;

    bool celebrating() const { return shownFor_ >= 0; }
    // The banner's place as it was chosen, in screen pixels; none while it is not shown.
    std::optional<ScreenBox> bannerPlace() const;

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
    void showBanner(float dt);
    void hideBanner();
    void animateConfetti(float dt);
    void countUp();
    // Chooses the banner's one place and scale, and the part of the screen left to the miner.
    void placeBanner(const std::optional<ScreenBox>& hero);
    void keepMinerOffBanner() const;
    // The prices that would rise onto the banner fade before they reach it, or go.
    void makeWayForBanner(const Camera& camera, const ScreenBox& banner);

    struct Piece {
        Vec2 velocity;
        float spin;
    };
    std::vector<Piece> pieces_;
    std::vector<Ref<GameObject>> hero_;
    std::optional<ScreenBox> heroBefore_;
    std::optional<ScreenRoom> minerRoom_;
    ScreenBox place_;
    bool wasPassed_ = false;
    float shownFor_ = -1;
    float pulseTime_ = 0;
    float pressedFor_ = -1;
    float pressedScale_ = 1;
    float bannerScale_ = 1;
};

}  // namespace rf
