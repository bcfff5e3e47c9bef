#include "ui/place_hints.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"
#include "ui/game_settings.h"

namespace rf {

void PlaceHints::start() {
    for (Place& p : Places)
        if (RectTransform* marker = p.marker.get()) marker->gameObject().setActive(false);
}

void PlaceHints::visitRefs(RefVisitor& v) {
    v(Canvas);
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

void PlaceHints::place(Place& p, const Vec3& spot) {
    RectTransform& marker = *p.marker;
    const UiCanvas* canvas = Canvas.get();
    const Vec3 world = spot + Vec3(0.0f, Height, 0.0f);
    std::string text = p.text;
    if (canvas && canvas->camera.worldToScreen) {
        const Vec3 screen = canvas->camera.worldToScreen(world);
        Vec2 at = canvas->screenToCanvas(Vec2(screen.x, screen.y));
        const float right = canvas->canvasSize().x - EdgeMargin;
        // Off to a side (or behind the camera): held at that edge with the way to go.
        const bool behind = screen.z <= 0;
        if (at.x < EdgeMargin || (behind && at.x < canvas->canvasSize().x / 2)) {
            at.x = EdgeMargin;
            text = "< " + text;
        } else if (at.x > right || behind) {
            at.x = right;
            text = text + " >";
        }
        // Lowered under the top band, but never under the place itself, which it points down at.
        const UiRect safe = canvas->safeRect();
        const float highest = safe.bottom() - TopMargin - marker.sizeDelta.y;
        if (at.y > highest) {
            const Vec3 base = canvas->camera.worldToScreen(spot);
            const float floor = canvas->screenToCanvas(Vec2(base.x, base.y)).y;
            at.y = behind || base.z <= 0 ? highest : std::max(highest, floor);
        }
        marker.followWorld.reset();
        // The marker is anchored to the safe area's corner, the screen point to the screen's.
        marker.anchoredPosition = at - Vec2(safe.x, safe.y);
    } else {
        marker.followWorld = world;
    }
    if (UiLabel* label = p.caption.get()) label->text = text;
}

void PlaceHints::update() {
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
        const bool on = &p == shown && place && !away;
        marker->gameObject().setActive(on);
        if (!on) continue;
        this->place(p, place->position());
        if (RectTransform* arrow = p.arrow.get())
            arrow->anchoredPosition.y = 24.0f * std::abs(std::sin(time_ * 3.5f));
    }
}

}  // namespace rf
