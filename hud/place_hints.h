#pragma once
// First-time pointers to the places of the game: where walking onto the wall starts the climb,
// the shop and the tent. One at a time, in that order, a marker with a bobbing arrow points at
// the place, down over it or, while it is off the screen, from that side's edge towards it,
// until the player has done what the place is for, wherever he did it: a climb started anywhere
// along the wall's foot counts, not only one under the marker. Each is remembered in the
// settings file, so each is pointed out once.
#include <functional>
#include <string>
#include <vector>

#include "hud/pop_up_placement.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_canvas.h"

namespace rf {

class PlaceHints : public ComponentImpl<PlaceHints, Behaviour> {
public:
    struct Place {
        std::string hint;           // the name kept in the settings file
        Ref<Transform> place;       // the spot in the world
        Ref<RectTransform> marker;  // pinned over the spot
        Ref<RectTransform> arrow;   // bobs inside the marker
        Ref<UiLabel> caption;
        std::string text;
        std::function<bool()> done;  // the player has done what the place is for
        // In its turn the marker waits while this is false: the tent's waits for a sale under
        // way to end, which holds the eye with its flying gems and coins. Empty: no wait.
        std::function<bool()> ready;
    };

    // The arrow's pictures: down at a place on the screen, and to the side one off it lies on.
    struct ArrowSprites {
        std::string down;
        std::string left;
        std::string right;
    };

    Ref<UiCanvas> Canvas;  // its camera places the markers
    Ref<Transform> Miner;  // a marker held at the screen's side keeps off him
    // True while the player is busy away from the ground (up on the wall, leaving the level),
    // where a marker on the ground would only stand over his work.
    std::function<bool()> Away;
    // Canvas units in from the safe area's side: a place off screen is pointed at from there.
    float EdgeMargin = 230;
    // Canvas units under the safe area's top edge kept clear: the counters, the gear and the hide
    // button with its caption, which a landscape screen's high view would put a marker on.
    float TopMargin = 440;
    std::vector<Place> Places;
    ArrowSprites Arrows;
    float Height = 2.2f;  // world units over the spot
    float Gap = 30;       // canvas units between a marker held at the side and what it keeps off

    void start() override;
    void lateUpdate() override;
    void visitRefs(RefVisitor& v) override;

    // The hint in its turn, or nullptr once all are done.
    const Place* current() const;

private:
    // Where a marker's place lies: under it on the screen, or off the screen to a side, at
    // whose edge the marker is held.
    enum class Side { Under, Left, Right };

    Side place(Place& p, const Vec3& spot);
    // Turned to where the place lies, bobbing that way.
    void point(RectTransform& arrow, float markerWidth, Side side) const;
    // The miner and the signs on the screen, in canvas units.
    std::vector<ScreenBox> obstacles() const;
    // The height nearest `at`'s, from `lowest` to `highest`, at which a marker of `size` clears
    // them; `at`'s own when none does.
    float clearHeight(Vec2 at, Vec2 size, float lowest, float highest) const;
    float time_ = 0;
};

}  // namespace rf
