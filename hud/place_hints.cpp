#include "hud/place_hints.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "camera/readable_sign.h"
#include "hud/game_settings.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"

namespace rf {

void PlaceHints::start() {
    for (Place& p : Places)
        if (RectTransform* marker = p.marker.get()) marker->gameObject().setActive(false);
}

void PlaceHints::visitRefs(RefVisitor& v) {
    v(Canvas);
    v(Miner);
    for (Place& p : Places) {
        v(p.place);
        v(p.marker);
        v(p.arrow);
        v(p.caption);
    }
}

const PlaceHints::Place* PlaceHints::current() const {
    for (const Place& p : Places)
        if (!gameSettings().hintShown(p.hint)) return &p;
    return nullptr;
}

std::vector<ScreenBox> PlaceHints::obstacles() const {
    std::vector<ScreenBox> out;
    const Camera* camera = Camera::main();
    const UiCanvas* canvas = Canvas.get();
    if (!camera || !canvas) return out;
    if (const Transform* miner = Miner.get())
        if (const std::optional<ScreenBox> body = minerBox(*camera, miner->position()))
            out.push_back(*body);
    for (const ScreenBox& sign : readableSignBoxes(gameObject().scene(), *camera))
        out.push_back(sign);
    // The markers are placed from the same camera's pixels.
    for (ScreenBox& box : out)
        box = {canvas->screenToCanvas(box.min), canvas->screenToCanvas(box.max)};
    return out;
}

float PlaceHints::clearHeight(Vec2 at, Vec2 size, float lowest, float highest) const {
    const std::vector<ScreenBox> inTheWay = obstacles();
    const auto clearAt = [&](float y) {
        const ScreenBox box{Vec2(at.x - size.x / 2, y), Vec2(at.x + size.x / 2, y + size.y)};
        return std::none_of(inTheWay.begin(), inTheWay.end(),
                            [&](const ScreenBox& o) { return box.overlaps(o); });
    };
    if (clearAt(at.y)) return at.y;
    // Just over or just under one of them, the nearest such height that clears them all.
    std::optional<float> best;
    for (const ScreenBox& o : inTheWay) {
        for (const float y : {o.max.y + Gap, o.min.y - size.y - Gap}) {
            if (y < lowest || y > highest || !clearAt(y)) continue;
            if (!best || std::abs(y - at.y) < std::abs(*best - at.y)) best = y;
        }
    }
    return best.value_or(at.y);
}

PlaceHints::Side PlaceHints::place(Place& p, const Vec3& spot) {
    RectTransform& marker = *p.marker;
    const UiCanvas* canvas = Canvas.get();
    const Vec3 world = spot + Vec3(0.0f, Height, 0.0f);
    std::string text = p.text;
    Side side = Side::Under;
    if (canvas && canvas->camera.worldToScreen) {
        const Vec3 screen = canvas->camera.worldToScreen(world);
        Vec2 at = canvas->screenToCanvas(Vec2(screen.x, screen.y));
        // The edges of the safe area: a landscape phone's notch takes a side.
        const UiRect safe = canvas->safeRect();
        const float left = safe.x + EdgeMargin;
        const float right = safe.right() - EdgeMargin;
        // Off to a side (or behind the camera): held at that edge with the way to go.
        const bool behind = screen.z <= 0;
        if (at.x < left || (behind && at.x < canvas->canvasSize().x / 2)) {
            at.x = left;
            text = "< " + text;
            side = Side::Left;
        } else if (at.x > right || behind) {
            at.x = right;
            text = text + " >";
            side = Side::Right;
        }
        // Lowered under the top band, but never under the place itself, which it points down at.
        const float highest = safe.bottom() - TopMargin - marker.sizeDelta.y;
        if (at.y > highest) {
            const Vec3 base = canvas->camera.worldToScreen(spot);
            const float floor = canvas->screenToCanvas(Vec2(base.x, base.y)).y;
            at.y = behind || base.z <= 0 ? highest : std::max(highest, floor);
        }
        // Held at a side it points nowhere below it, so it may move up or down off the miner,
        // whom the side of a portrait screen often shows walking there, and off the signs.
        if (side != Side::Under) at.y = clearHeight(at, marker.sizeDelta, safe.y, highest);
        marker.followWorld.reset();
        // The marker is anchored to the safe area's corner, the screen point to the screen's.
        marker.anchoredPosition = at - Vec2(safe.x, safe.y);
    } else {
        marker.followWorld = world;
    }
    if (UiLabel* label = p.caption.get()) label->text = text;
    return side;
}

void PlaceHints::point(RectTransform& arrow, float markerWidth, Side side) const {
    // It springs back from the way it points and strikes that way again.
    const float bob = 24.0f * std::abs(std::sin(time_ * 3.5f));
    // Held at a side, it stands at that end of the marker under the caption's "<" or ">", and
    // nearer the caption, in the room a down arrow bobs in.
    const float toSide = (markerWidth - arrow.sizeDelta.x) / 2;
    const float lift = 70;
    std::string sprite = Arrows.down;
    switch (side) {
        case Side::Under:
            arrow.anchoredPosition = Vec2(0.0f, bob);
            break;
        case Side::Left:
            sprite = Arrows.left;
            arrow.anchoredPosition = Vec2(bob - toSide, lift);
            break;
        case Side::Right:
            sprite = Arrows.right;
            arrow.anchoredPosition = Vec2(toSide - bob, lift);
            break;
    }
    // Without a picture for the way it keeps the one it was given.
    UiImage* image = arrow.gameObject().getComponent<UiImage>();
    if (image && !sprite.empty()) image->sprite = sprite;
}

void PlaceHints::lateUpdate() {
    time_ += Time::deltaTime();
    const Place* shown = current();
    // Only the hint in its turn is done by its deed: a tent visited before the first sale, with
    // nothing to spend, still has its marker to come.
    if (shown && shown->done && shown->done()) {
        gameSettings().markHintShown(shown->hint);
        saveGameSettings();
        shown = current();
    }
    const bool away = Away && Away();
    for (Place& p : Places) {
        RectTransform* marker = p.marker.get();
        const Transform* place = p.place.get();
        if (!marker) continue;
        const bool on = &p == shown && place && !away && (!p.ready || p.ready());
        marker->gameObject().setActive(on);
        if (!on) continue;
        const Side side = this->place(p, place->position());
        if (RectTransform* arrow = p.arrow.get()) point(*arrow, marker->sizeDelta.x, side);
    }
}

}  // namespace rf
