#pragma once
// First-time tips that say what a thing is for at the moment it first matters: what the level
// bar is and where NEXT comes once the first gem's money is in it, what a charge does once one
// is in view, what HIDE shows while the rocks are hidden. One at a time, on a plate of its own,
// and only in a calm moment: never while another first-time hint is on the screen or something
// else holds the player's eye (a sale, the tent, the level's end), so hints never stand over
// each other. The plate takes the highest place clear of the HUD and the miner, and keeps it
// while it stays clear. A tip counts as read once it has been on the screen for a while; it is
// then remembered in the settings file beside the other hints, so each is read once, and one
// cut short comes back at its next moment.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hud/pop_up_placement.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_widgets.h"

namespace rf {

class GoalTips : public ComponentImpl<GoalTips, Behaviour> {
public:
    struct Tip {
        std::string hint;  // the name kept in the settings file
        std::string text;
        std::function<bool()> due;  // the moment it matters is now
        // What the tip speaks of, pulsed while it is up so the eye finds it; may be empty or
        // give nothing.
        std::function<Transform*()> focus;
        // While it is up, whether its moment lasts; empty: as long as it is due.
        std::function<bool()> lasts;
    };

    Ref<RectTransform> Plate;  // shown with the tip's text on it
    Ref<UiLabel> Text;
    Ref<UiCanvas> Canvas;  // the plate's
    Ref<Transform> Miner;  // the plate never stands over him
    // Widgets beyond the canvases' own top level that the plate keeps off (a caption hung under
    // its button).
    std::vector<Ref<RectTransform>> KeepOff;
    std::vector<Tip> Tips;
    // True while the moment is not calm: another first-time hint shows, or something else
    // holds the screen. A tip that is due waits; one on the screen goes.
    std::function<bool()> Busy;
    float ReadSeconds = 2.5f;  // on the screen this long, a tip is remembered as read
    float Seconds = 6.0f;      // how long a tip stays at most
    float Gap = 20;            // canvas units between the plate and what it keeps off
    float PulseScale = 0.5f;   // how much bigger the focus grows at the top of its pulse
    float RestSeconds = 1.5f;  // between one tip and the next, so two never read as one

    void start() override;
    void lateUpdate() override;
    void visitRefs(RefVisitor& v) override;

    // The tip on the screen, or nullptr.
    const Tip* shown() const;

private:
    void show(std::size_t tip);
    void hide();
    // What the plate keeps off, in its canvas's units.
    std::vector<ScreenBox> obstacles() const;
    bool clearAt(const Vec2& at, const Vec2& size, const std::vector<ScreenBox>& inTheWay) const;
    // The plate's place, from the safe area's top middle to its own top middle in canvas units
    // (x right, y down): where it stands while that stays clear, else the highest place clear of
    // the HUD and the miner; none when no place is clear.
    std::optional<Vec2> clearPlace(const Vec2& size) const;
    // Back to its own size: the focus that stopped pulsing.
    void stopPulse();
    int shown_ = -1;
    float time_ = 0;
    float rest_ = 0;  // seconds left before the next tip may show
    std::optional<Vec2> place_;
    Ref<Transform> pulsing_;
};

}  // namespace rf
