#include "hud/pop_up_placement.h"

#include <algorithm>
#include <vector>

#include "platform/core/transform.h"
#include "platform/input/touch_input.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_placement.h"

namespace rf {

namespace {

constexpr float kSideStep = 0.2f;  // world units per try
constexpr int kTries = 60;
constexpr float kRiseStep = 0.1f;
// Share of the rise that must be kept: enough that pop-ups shown one after the other clear each
// other as they rise.
constexpr float kShortestRise = 0.875f;
constexpr float kGap = 6.0f;  // pixels kept between a pop-up and the miner
// The miner's extent about his position: the model is 2 units tall around its middle, and on
// the wall the tray hangs up to 2.2 units under him.
constexpr float kMinerHalfWidth = 0.7f;
constexpr float kMinerTop = 1.25f;
constexpr float kMinerBottom = 2.2f;
// A pop-up's way is followed in this many stretches of its life; each stretch counts as the box
// around its two ends, so that no meeting falls between two looks.
constexpr int kWaySteps = 40;
// The stretches before it fades and drifts.
constexpr std::size_t kRisingStretches =
    std::size_t(float(kWaySteps) * kPopUpFadeDelay / kPopUpLife);
constexpr float kRiseShares[] = {1.0f, 0.6f, 0.3f, 0.1f};
constexpr float kSizes[] = {1.0f, 0.8f, 0.6f, 0.45f};

bool underHud(const Camera& camera, const ScreenBox& box) {
    return box.max.y <= float(camera.pixelHeight()) * (1.0f - kHudBand);
}

ScreenBox grown(ScreenBox b, float by) {
    b.min -= Vec2(by);
    b.max += Vec2(by);
    return b;
}

ScreenBox around(const ScreenBox& a, const ScreenBox& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

using Way = std::vector<std::optional<ScreenBox>>;

// The screen boxes of a pop-up's stretches from `age` on: none for a stretch after it is gone
// or behind the camera.
Way wayOnScreen(const Camera& camera, const PopUpFlight& flight, float age) {
    constexpr float step = kPopUpLife / float(kWaySteps);
    Way way(kWaySteps);
    std::optional<ScreenBox> before;
    for (int k = 0; k <= kWaySteps; ++k) {
        const float at = age + float(k) * step;
        std::optional<ScreenBox> now;
        // The first look past its end sees it at its end, so that its last stretch is followed
        // to where it goes.
        if (at - step < flight.end()) {
            const PopUpPose pose = popUpPoseAt(flight, std::min(at, flight.end()));
            now = screenBox(camera, pose.centre, pose.extent);
        }
        if (k > 0) way[std::size_t(k - 1)] = before && now ? around(*before, *now) : before;
        before = now;
    }
    return way;
}

// Inside the frame's sides and over its bottom edge; its top is kept under the HUD's band on its
// own.
bool insideFrame(const Camera& camera, const Way& way) {
    const float width = float(camera.pixelWidth());
    for (const auto& box : way)
        if (box && (box->min.x < 0.0f || box->max.x > width || box->min.y < 0.0f)) return false;
    return true;
}

using Stretches = std::span<const std::optional<ScreenBox>>;

bool meets(Stretches way, const ScreenBox& thing) {
    for (const auto& box : way)
        if (box && grown(*box, kGap).overlaps(thing)) return true;
    return false;
}

// Two ways from the same moment on.
bool meets(Stretches way, const Way& other) {
    for (std::size_t k = 0; k < way.size(); ++k)
        if (way[k] && other[k] && grown(*way[k], kGap).overlaps(*other[k])) return true;
    return false;
}

std::vector<Way> waysOf(const Camera& camera, std::span<const ShownPopUp> shown) {
    std::vector<Way> ways;
    for (const ShownPopUp& s : shown) ways.push_back(wayOnScreen(camera, s.flight, s.age));
    return ways;
}

struct FittedDrift {
    float drift = 0.0f;
    Way way;
};

// The drift runs along the view's right, so the screen's x of what drifts goes with it in
// proportion: the share of the drift that keeps the way in the frame follows from its ways
// with the whole drift and with none (`still`, inside the frame). That share is checked: where
// the view's perspective bends the drift off it, the pop-up does not drift at all.
FittedDrift fitDrift(const Camera& camera, PopUpFlight flight, float age, Way still) {
    flight.drift = kPopUpDrift;
    Way whole = wayOnScreen(camera, flight, age);
    if (insideFrame(camera, whole)) return {kPopUpDrift, std::move(whole)};
    const float width = float(camera.pixelWidth());
    float share = 1.0f;
    for (std::size_t k = 0; k < still.size(); ++k) {
        if (!still[k] || !whole[k]) continue;
        const ScreenBox& from = *still[k];
        const ScreenBox& to = *whole[k];
        if (to.min.x < 0.0f && to.min.x < from.min.x)
            share = std::min(share, from.min.x / (from.min.x - to.min.x));
        if (to.max.x > width && to.max.x > from.max.x)
            share = std::min(share, (width - from.max.x) / (to.max.x - from.max.x));
    }
    flight.drift = kPopUpDrift * share;
    Way part = wayOnScreen(camera, flight, age);
    if (insideFrame(camera, part)) return {flight.drift, std::move(part)};
    return {0.0f, std::move(still)};
}

// The flight without its drift.
Way stillWay(const Camera& camera, PopUpFlight flight, float age) {
    flight.drift = 0.0f;
    return wayOnScreen(camera, flight, age);
}

bool blocks(const ScreenBox& box, const std::optional<ScreenBox>& miner,
            std::span<const ScreenBox> obstacles) {
    const ScreenBox kept = grown(box, kGap);
    if (miner && kept.overlaps(*miner)) return true;
    for (const ScreenBox& o : obstacles)
        if (kept.overlaps(o)) return true;
    return false;
}

bool meetsShownAt(const ScreenBox& box, const std::vector<Way>& shownWays) {
    const ScreenBox kept = grown(box, kGap);
    for (const Way& other : shownWays)
        if (!other.empty() && other.front() && kept.overlaps(*other.front())) return true;
    return false;
}

enum class Fit { Fits, Blocked, MeetsShown };

// Over the way's first `stretches`: the drift comes after its rise.
Fit fitOf(const Way& whole, const std::optional<ScreenBox>& miner,
          std::span<const ScreenBox> obstacles, const std::vector<Way>& shownWays,
          std::size_t stretches = kWaySteps) {
    const Stretches way(whole.data(), std::min(stretches, whole.size()));
    if (miner && meets(way, *miner)) return Fit::Blocked;
    for (const ScreenBox& o : obstacles)
        if (meets(way, o)) return Fit::Blocked;
    for (const Way& other : shownWays)
        if (meets(way, other)) return Fit::MeetsShown;
    return Fit::Fits;
}

}  // namespace

std::optional<ScreenBox> screenBox(const Camera& camera, const Vec3& place,
                                   const PopUpExtent& extent) {
    const Transform& t = camera.transform();
    const Vec3 right = t.rotation() * Vec3(1, 0, 0);
    const Vec3 up = t.rotation() * Vec3(0, 1, 0);
    ScreenBox box{Vec2(1e30f), Vec2(-1e30f)};
    for (const float x : {extent.min.x, extent.max.x}) {
        for (const float y : {extent.min.y, extent.max.y}) {
            const Vec3 p = camera.worldToScreenPoint(place + right * x + up * y);
            if (p.z <= 0.0f) return std::nullopt;
            box.min = glm::min(box.min, Vec2(p));
            box.max = glm::max(box.max, Vec2(p));
        }
    }
    return box;
}

std::vector<ScreenBox> widgetBoxes(Scene& scene, const Camera& camera, const UiCanvas* except) {
    std::vector<ScreenBox> out;
    for (const PlacedWidget& w : placedScreenWidgets(scene)) {
        if (!w.canvas || w.canvas == except) continue;
        const TouchInput& input = w.canvas->input();
        if (input.screenWidth() <= 0 || input.screenHeight() <= 0) continue;
        const Vec2 scale(float(camera.pixelWidth()) / float(input.screenWidth()),
                         float(camera.pixelHeight()) / float(input.screenHeight()));
        out.push_back({Vec2(w.screen.x, w.screen.y) * scale,
                       Vec2(w.screen.right(), w.screen.bottom()) * scale});
    }
    return out;
}

std::optional<ScreenBox> wayAheadBox(const Camera& camera, const ShownPopUp& popUp) {
    std::optional<ScreenBox> whole;
    for (const std::optional<ScreenBox>& box : wayOnScreen(camera, popUp.flight, popUp.age))
        if (box) whole = whole ? around(*whole, *box) : *box;
    return whole;
}

std::optional<float> latestFadeClearOf(const Camera& camera, const ShownPopUp& popUp,
                                       const ScreenBox& box) {
    const auto meets = [&](const PopUpFlight& flight) {
        for (const std::optional<ScreenBox>& stretch : wayOnScreen(camera, flight, popUp.age))
            if (stretch && stretch->overlaps(box)) return true;
        return false;
    };
    PopUpFlight flight = popUp.flight;
    if (!meets(flight)) return flight.fadeAt;
    // Once fading it only drifts and shrinks: an earlier fade is no help then.
    if (flight.fadeAt <= popUp.age) return std::nullopt;
    constexpr float step = kPopUpLife / float(kWaySteps);
    for (float at = flight.fadeAt - step; at > popUp.age - step; at -= step) {
        flight.fadeAt = std::max(at, popUp.age);
        if (!meets(flight)) return flight.fadeAt;
    }
    return std::nullopt;
}

std::optional<ScreenBox> minerBox(const Camera& camera, const Vec3& position) {
    return screenBox(camera, position,
                     {Vec2(-kMinerHalfWidth, -kMinerBottom), Vec2(kMinerHalfWidth, kMinerTop)});
}

PopUpPath placePopUp(const Camera& camera, Vec3 start, float rise, const PopUpExtent& extent,
                     const std::optional<ScreenBox>& miner, float side) {
    // Over the frame's bottom edge, which low on the wall runs by the tray it rises from.
    for (int i = 0; i < kTries; ++i) {
        const std::optional<ScreenBox> box = screenBox(camera, start, extent);
        if (!box || box->min.y >= 0.0f) break;
        start.y += kRiseStep;
    }
    // Under the HUD: a shorter rise, and a lower start where even the shortest rise would reach
    // the band.
    const float shortest = rise * kShortestRise;
    for (int i = 0; i < kTries; ++i) {
        const std::optional<ScreenBox> top =
            screenBox(camera, start + Vec3(0.0f, shortest, 0.0f), extent);
        if (!top || underHud(camera, *top)) break;
        start.y -= kRiseStep;
    }
    while (rise > shortest) {
        const std::optional<ScreenBox> top =
            screenBox(camera, start + Vec3(0.0f, rise, 0.0f), extent);
        if (!top || underHud(camera, *top)) break;
        rise = std::max(shortest, rise - kRiseStep);
    }
    if (!miner) return {start, rise};
    // Then beside the miner, all the way up the rise.
    const Vec3 right = camera.transform().rotation() * Vec3(1, 0, 0);
    const PopUpExtent path{extent.min, extent.max + Vec2(0.0f, rise)};
    const float middle = (miner->min.x + miner->max.x) * 0.5f;
    for (int i = 0; i < kTries; ++i) {
        const std::optional<ScreenBox> box = screenBox(camera, start, path);
        if (!box) break;
        // On its own side, so that the two sides' turns never meet.
        const float centre = (box->min.x + box->max.x) * 0.5f;
        const bool onItsSide = side > 0.0f ? centre > middle : centre < middle;
        if (onItsSide && !grown(*box, kGap).overlaps(*miner)) break;
        start += right * (side * kSideStep);
    }
    return {start, rise};
}

std::optional<float> growInPlace(const Camera& camera, const ShownPopUp& popUp,
                                 const PopUpExtent& extent, const std::optional<ScreenBox>& miner,
                                 std::span<const ScreenBox> obstacles,
                                 std::span<const ShownPopUp> others) {
    PopUpFlight larger = popUp.flight;
    larger.extent = extent;
    Way still = stillWay(camera, larger, popUp.age);
    if (!insideFrame(camera, still)) return std::nullopt;
    const FittedDrift fitted = fitDrift(camera, larger, popUp.age, std::move(still));
    const Way before = wayOnScreen(camera, popUp.flight, popUp.age);
    const Way& after = fitted.way;
    // What it is on already (a hint that showed over it) stays its own business.
    auto comesOnto = [&](const auto& thing) {
        return !meets(before, thing) && meets(after, thing);
    };
    if (miner && comesOnto(*miner)) return std::nullopt;
    for (const ScreenBox& o : obstacles)
        if (comesOnto(o)) return std::nullopt;
    for (const Way& other : waysOf(camera, others))
        if (comesOnto(other)) return std::nullopt;
    return fitted.drift;
}

PopUpPlace placeClearOfOthers(const Camera& camera, Vec3 start, float rise,
                              const PopUpExtent& extent, const std::optional<ScreenBox>& miner,
                              float side, std::span<const ScreenBox> obstacles,
                              std::span<const ShownPopUp> shown, bool shrinkRatherThanWait) {
    const std::vector<Way> shownWays = waysOf(camera, shown);
    const Vec3 right = camera.transform().rotation() * Vec3(1, 0, 0);
    std::optional<PopUpFlight> first;
    bool mayWait = false;
    for (const float size : kSizes) {
        if (mayWait && !shrinkRatherThanWait) break;
        // The whole rise on either side first; a shorter one where a button stands in its way.
        for (const float share : kRiseShares) {
            for (const float towards : {side, -side}) {
                const PopUpExtent sized = extent.scaled(size);
                const PopUpPath path =
                    placePopUp(camera, start, rise * share, sized, miner, towards);
                PopUpFlight flight{path.start, path.rise, sized, towards};
                if (!first) first = flight;
                for (int i = 0; i < kTries; ++i) {
                    // Where it shows is on its way: a start off the frame, on the miner, an
                    // obstacle or another pop-up needs no look at the rest.
                    const std::optional<ScreenBox> at = screenBox(camera, flight.start, sized);
                    if (!at || !insideFrame(camera, {at})) break;
                    const bool blocked = blocks(*at, miner, obstacles);
                    if (blocked || meetsShownAt(*at, shownWays)) {
                        mayWait = mayWait || !blocked;
                        flight.start += right * (towards * kSideStep);
                        continue;
                    }
                    // Its rise goes the same way however far it drifts: tried first.
                    Way still = stillWay(camera, flight, 0.0f);
                    if (!insideFrame(camera, still)) break;
                    const Fit rising = fitOf(still, miner, obstacles, shownWays, kRisingStretches);
                    if (rising != Fit::Fits) {
                        mayWait = mayWait || rising == Fit::MeetsShown;
                        flight.start += right * (towards * kSideStep);
                        continue;
                    }
                    // By the frame's edge it drifts less as it fades instead of being cut.
                    const FittedDrift drift = fitDrift(camera, flight, 0.0f, std::move(still));
                    flight.drift = drift.drift;
                    const Fit fit = fitOf(drift.way, miner, obstacles, shownWays);
                    if (fit == Fit::Fits) return {flight, PopUpClearance::Clear, size};
                    if (fit == Fit::MeetsShown) mayWait = true;
                    flight.start += right * (towards * kSideStep);
                }
            }
        }
    }
    return {*first, mayWait ? PopUpClearance::Wait : PopUpClearance::Crowded};
}

}  // namespace rf
