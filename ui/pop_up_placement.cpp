#include "ui/pop_up_placement.h"

#include <algorithm>
#include <vector>

#include "platform/core/transform.h"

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
constexpr float kRiseShares[] = {1.0f, 0.6f, 0.3f};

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

// The screen boxes of a pop-up's stretches from `age` on: none for a stretch after it is gone
// or behind the camera.
std::vector<std::optional<ScreenBox>> wayOnScreen(const Camera& camera, const PopUpFlight& flight,
                                                  float age) {
    constexpr float step = kPopUpLife / float(kWaySteps);
    std::vector<std::optional<ScreenBox>> way(kWaySteps);
    std::optional<ScreenBox> before;
    for (int k = 0; k <= kWaySteps; ++k) {
        const float at = age + float(k) * step;
        std::optional<ScreenBox> now;
        if (at <= flight.end()) {
            const PopUpPose pose = popUpPoseAt(flight, at);
            now = screenBox(camera, pose.centre, pose.half);
        }
        if (k > 0) way[std::size_t(k - 1)] = before && now ? around(*before, *now) : before;
        before = now;
    }
    return way;
}

enum class Fit { Fits, OffScreen, Blocked, MeetsShown };

Fit fitOf(const Camera& camera, const PopUpFlight& flight, const std::optional<ScreenBox>& miner,
          std::span<const ScreenBox> obstacles,
          const std::vector<std::vector<std::optional<ScreenBox>>>& shownWays) {
    const std::vector<std::optional<ScreenBox>> way = wayOnScreen(camera, flight, 0.0f);
    const float width = float(camera.pixelWidth());
    // Until it fades it must be read whole; fading, it may drift off the edge.
    const int readSteps = int(float(kWaySteps) * kPopUpFadeDelay / kPopUpLife);
    for (int k = 0; k < readSteps; ++k) {
        const auto& box = way[std::size_t(k)];
        if (box && (box->min.x < 0.0f || box->max.x > width)) return Fit::OffScreen;
    }
    for (const auto& box : way) {
        if (!box) continue;
        const ScreenBox kept = grown(*box, kGap);
        if (miner && kept.overlaps(*miner)) return Fit::Blocked;
        for (const ScreenBox& o : obstacles)
            if (kept.overlaps(o)) return Fit::Blocked;
    }
    for (const auto& other : shownWays)
        for (std::size_t k = 0; k < way.size(); ++k)
            if (way[k] && other[k] && grown(*way[k], kGap).overlaps(*other[k]))
                return Fit::MeetsShown;
    return Fit::Fits;
}

}  // namespace

std::optional<ScreenBox> screenBox(const Camera& camera, const Vec3& centre, const Vec2& half) {
    const Transform& t = camera.transform();
    const Vec3 right = t.rotation() * Vec3(1, 0, 0);
    const Vec3 up = t.rotation() * Vec3(0, 1, 0);
    ScreenBox box{Vec2(1e30f), Vec2(-1e30f)};
    for (const float sx : {-1.0f, 1.0f}) {
        for (const float sy : {-1.0f, 1.0f}) {
            const Vec3 p =
                camera.worldToScreenPoint(centre + right * (sx * half.x) + up * (sy * half.y));
            if (p.z <= 0.0f) return std::nullopt;
            box.min = glm::min(box.min, Vec2(p));
            box.max = glm::max(box.max, Vec2(p));
        }
    }
    return box;
}

std::optional<ScreenBox> minerBox(const Camera& camera, const Vec3& position) {
    const float middle = (kMinerTop - kMinerBottom) * 0.5f;
    const float half = (kMinerTop + kMinerBottom) * 0.5f;
    return screenBox(camera, position + Vec3(0.0f, middle, 0.0f), Vec2(kMinerHalfWidth, half));
}

PopUpPath placePopUp(const Camera& camera, Vec3 start, float rise, const Vec2& half,
                     const std::optional<ScreenBox>& miner, float side) {
    // Under the HUD first: a shorter rise, and a lower start where even the shortest rise
    // would reach the band.
    const float shortest = rise * kShortestRise;
    for (int i = 0; i < kTries; ++i) {
        const std::optional<ScreenBox> top =
            screenBox(camera, start + Vec3(0.0f, shortest, 0.0f), half);
        if (!top || underHud(camera, *top)) break;
        start.y -= kRiseStep;
    }
    while (rise > shortest) {
        const std::optional<ScreenBox> top =
            screenBox(camera, start + Vec3(0.0f, rise, 0.0f), half);
        if (!top || underHud(camera, *top)) break;
        rise = std::max(shortest, rise - kRiseStep);
    }
    if (!miner) return {start, rise};
    // Then beside the miner, all the way up the rise.
    const Vec3 right = camera.transform().rotation() * Vec3(1, 0, 0);
    const Vec2 path(half.x, half.y + rise * 0.5f);
    const float middle = (miner->min.x + miner->max.x) * 0.5f;
    for (int i = 0; i < kTries; ++i) {
        const std::optional<ScreenBox> box =
            screenBox(camera, start + Vec3(0.0f, rise * 0.5f, 0.0f), path);
        if (!box) break;
        // On its own side, so that the two sides' turns never meet.
        const float centre = (box->min.x + box->max.x) * 0.5f;
        const bool onItsSide = side > 0.0f ? centre > middle : centre < middle;
        if (onItsSide && !grown(*box, kGap).overlaps(*miner)) break;
        start += right * (side * kSideStep);
    }
    return {start, rise};
}

PopUpPlace placeClearOfOthers(const Camera& camera, Vec3 start, float rise, const Vec2& half,
                              const std::optional<ScreenBox>& miner, float side,
                              std::span<const ScreenBox> obstacles,
                              std::span<const ShownPopUp> shown) {
    std::vector<std::vector<std::optional<ScreenBox>>> shownWays;
    for (const ShownPopUp& s : shown) shownWays.push_back(wayOnScreen(camera, s.flight, s.age));
    const Vec3 right = camera.transform().rotation() * Vec3(1, 0, 0);
    std::optional<PopUpFlight> first;
    bool mayWait = false;
    // The whole rise on either side first; a shorter one where a button stands in its way.
    for (const float share : kRiseShares) {
        for (const float towards : {side, -side}) {
            const PopUpPath path = placePopUp(camera, start, rise * share, half, miner, towards);
            PopUpFlight flight{path.start, path.rise, half, towards};
            if (!first) first = flight;
            for (int i = 0; i < kTries; ++i) {
                const Fit fit = fitOf(camera, flight, miner, obstacles, shownWays);
                if (fit == Fit::Fits) return {flight, PopUpClearance::Clear};
                if (fit == Fit::OffScreen) break;
                if (fit == Fit::MeetsShown) mayWait = true;
                flight.start += right * (towards * kSideStep);
            }
        }
    }
    return {*first, mayWait ? PopUpClearance::Wait : PopUpClearance::Crowded};
}

}  // namespace rf
