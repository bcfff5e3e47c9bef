#pragma once
// Where a price pop-up may show: never over the miner, never past the frame's edge, and gone
// before it reaches the HUD. The pop-up is a small box in the world that rises; the rules work
// on its box on the screen, as large as what it draws (sell_pop_up_extent.h). The miner's box
// reaches from his feet to over his helmet, his tray's place under him on the wall included.
//
//     const rf::PopUpPath path = rf::placePopUp(*camera, start, 4.0f, extent, &miner, side);
//     // show at path.start, rise by path.rise
//
// Pop-ups of one burst take turns in time; pop-ups of bursts that come close together, from a
// tray that has moved in between, are kept apart by placeClearOfOthers, which follows each
// pop-up's whole way (pop_up_flight.h) against the ways of those already shown.
#include <optional>
#include <span>
#include <vector>

#include "camera/screen_box.h"
#include "hud/pop_up_flight.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"

namespace rf {

// Share of the screen's height, from the top, that the HUD's panels and buttons take.
inline constexpr float kHudBand = 0.2f;

class UiCanvas;

struct PopUpPath {
    Vec3 start{0.0f};
    float rise = 0.0f;
};

// The screen box of what spans `extent` about `place` across and up the screen; none when it is
// behind the camera.
std::optional<ScreenBox> screenBox(const Camera& camera, const Vec3& place,
                                   const PopUpExtent& extent);

// The widgets of the scene's canvases other than `except` (its buttons, panels and banners), in
// the pixels of `camera`: the canvases may work with another screen size.
std::vector<ScreenBox> widgetBoxes(Scene& scene, const Camera& camera,
                                   const UiCanvas* except = nullptr);

// The box the miner standing at `position` takes on the screen.
std::optional<ScreenBox> minerBox(const Camera& camera, const Vec3& position);

// Raises `start` over the frame's bottom edge, shortens `rise` (and lowers the start when it
// must) so the box stays under the HUD band, then moves `start` sideways towards `side` (-1 left,
// +1 right of the miner) until the box is on that side of the miner and clears him all the way up.
PopUpPath placePopUp(const Camera& camera, Vec3 start, float rise, const PopUpExtent& extent,
                     const std::optional<ScreenBox>& miner, float side);

// A pop-up on the screen, `age` seconds after it showed.
struct ShownPopUp {
    PopUpFlight flight;
    float age = 0.0f;
};

// The box around all of the way a pop-up still goes; none when none of it is in front of the
// camera.
std::optional<ScreenBox> wayAheadBox(const Camera& camera, const ShownPopUp& popUp);

// The latest time, from its age on, at which the pop-up may start to fade so that the rest of
// its way keeps off `box`; none when even a fade at once would meet it.
std::optional<float> latestFadeClearOf(const Camera& camera, const ShownPopUp& popUp,
                                       const ScreenBox& box);

enum class PopUpClearance {
    Clear,    // its whole way is off everything
    Wait,     // only pop-ups shown before are in the way: show it once they have gone on
    Crowded,  // no place on the screen clears the miner and the obstacles
};

struct PopUpPlace {
    PopUpFlight flight;
    PopUpClearance clearance = PopUpClearance::Clear;
    float size = 1.0f;  // share of the size asked for that it shows at
};

// The drift with which `popUp` may grow to draw `extent` (a longer price) from where it is on
// its way: still inside the frame, and onto nothing it was not on already of the
// miner, the `obstacles` and the `others` shown; none when it may not.
std::optional<float> growInPlace(const Camera& camera, const ShownPopUp& popUp,
                                 const PopUpExtent& extent, const std::optional<ScreenBox>& miner,
                                 std::span<const ScreenBox> obstacles,
                                 std::span<const ShownPopUp> others);

// Placed as placePopUp does, then moved further out on its side, or else to the miner's other
// side (drifting that way), until its whole way stays in the frame, off the miner, off the
// `obstacles` (the HUD's widgets, the signs in the world) and off each pop-up in `shown` for as
// long as both are there. Smaller where its full size has no room, and with
// `shrinkRatherThanWait` also where its full size would have to wait for pop-ups shown before.
PopUpPlace placeClearOfOthers(const Camera& camera, Vec3 start, float rise,
                              const PopUpExtent& extent, const std::optional<ScreenBox>& miner,
                              float side, std::span<const ScreenBox> obstacles,
                              std::span<const ShownPopUp> shown, bool shrinkRatherThanWait);

}  // namespace rf
