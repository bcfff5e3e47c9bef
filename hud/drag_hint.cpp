#include "hud/drag_hint.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "hud/game_settings.h"
#include "hud/pop_up_placement.h"
#include "links/climber_link.h"
#include "platform/core/time.h"
#include "platform/input/touch_input.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_placement.h"

namespace rf {

namespace {

// A box in the canvas's units whose bottom middle is at `at`.
ScreenBox boxAt(Vec2 at, Vec2 size) {
    return {Vec2(at.x - size.x / 2, at.y), Vec2(at.x + size.x / 2, at.y + size.y)};
}

// Moved inside the safe area, as far as it fits.
Vec2 keptInside(Vec2 at, Vec2 size, const UiRect& safe) {
    at.x = std::clamp(at.x, safe.x + size.x / 2,
                      std::max(safe.x + size.x / 2, safe.right() - size.x / 2));
    at.y = std::clamp(at.y, safe.y, std::max(safe.y, safe.bottom() - size.y));
    return at;
}

}  // namespace

void DragHint::start() {
    active_ = !gameSettings().hintShown(kHintName);
    if (GameObject* hint = Hint.get()) hint->setActive(active_);
}

void DragHint::visitRefs(RefVisitor& v) {
    v(Hint);
    v(Hand);
    v(Canvas);
}

void DragHint::dismiss() {
    active_ = false;
    if (GameObject* hint = Hint.get()) hint->setActive(false);
    gameSettings().markHintShown(kHintName);
    saveGameSettings();
}

void DragHint::placeByMiner() {
    GameObject* hint = Hint.get();
    RectTransform* holder = hint ? hint->getComponent<RectTransform>() : nullptr;
    const UiCanvas* canvas = Canvas.get();
    const Camera* camera = Camera::main();
    Scene& scene = gameObject().scene();
    const Transform* miner = ClimberRef(findClimber(scene)).transform();
    if (!holder || !canvas || !camera || !miner || camera->pixelWidth() <= 0 ||
        camera->pixelHeight() <= 0)
        return;
    const std::optional<ScreenBox> seen = minerBox(*camera, miner->position());
    if (!seen) return;
    // The camera may draw at another size than the screen the canvas lays out for.
    const TouchInput& input = canvas->input();
    const Vec2 toCanvas = Vec2(float(input.screenWidth()) / float(camera->pixelWidth()),
                               float(input.screenHeight()) / float(camera->pixelHeight())) /
                          canvas->scale();
    const ScreenBox body{seen->min * toCanvas, seen->max * toCanvas};
    // What it must keep off (the miner, the HUD), and what it had better keep off: the place
    // markers beside it on its canvas.
    std::vector<ScreenBox> musts{body};
    std::vector<ScreenBox> all{body};
    std::vector<ScreenBox> markers;
    for (const PlacedWidget& w : placedScreenWidgets(scene)) {
        if (w.canvas == canvas && w.name == hint->name()) continue;
        const float s = w.canvas->scale();
        const ScreenBox box{Vec2(w.screen.x, w.screen.y) / s,
                            Vec2(w.screen.right(), w.screen.bottom()) / s};
        all.push_back(box);
        (w.canvas != canvas ? musts : markers).push_back(box);
    }
    const Vec2 size = holder->sizeDelta;
    const float middle = (body.min.x + body.max.x) / 2;
    // Over his helmet, else beside him at his head's height, on the roomier side first.
    const float besideY = body.max.y - size.y;
    const float right = body.max.x + Gap + size.x / 2;
    const float left = body.min.x - Gap - size.x / 2;
    const bool rightFirst = middle < canvas->canvasSize().x / 2;
    std::vector<Vec2> tries = {{middle, body.max.y + Gap},
                               {rightFirst ? right : left, besideY},
                               {rightFirst ? left : right, besideY}};
    // A marker over him (the climb's, where he starts in front of its spot) takes both of those
    // places: then beside the marker, past its far side.
    for (const ScreenBox& marker : markers) {
        for (const float x : {marker.max.x + Gap + size.x / 2, marker.min.x - Gap - size.x / 2})
            tries.emplace_back(x, besideY);
    }
    const UiRect safe = canvas->safeRect();
    const auto clearOf = [&](const std::vector<ScreenBox>& obstacles) -> std::optional<Vec2> {
        for (const Vec2& t : tries) {
            const Vec2 inside = keptInside(t, size, safe);
            const ScreenBox box = boxAt(inside, size);
            if (std::none_of(obstacles.begin(), obstacles.end(),
                             [&](const ScreenBox& o) { return box.overlaps(o); }))
                return inside;
        }
        return std::nullopt;
    };
    const Vec2 at =
        clearOf(all).value_or(clearOf(musts).value_or(keptInside(tries[0], size, safe)));
    holder->anchorMin = holder->anchorMax = Vec2(0.0f);
    holder->pivot = Vec2(0.5f, 0.0f);
    // Anchored to the safe area's corner.
    holder->anchoredPosition = at - Vec2(safe.x, safe.y);
}

void DragHint::update() {
    if (!active_) return;
    const bool away = Away && Away();
    if (GameObject* hint = Hint.get(); hint && hint->activeSelf() == away) hint->setActive(!away);
    if (away) return;
    time_ += Time::deltaTime();
    placeByMiner();
    if (RectTransform* hand = Hand.get()) {
        const float phase = std::sin(time_ / SweepSeconds * 6.2832f);
        hand->anchoredPosition.x = SweepWidth * phase;
        // Pressed down while it sweeps, lifted at the turns.
        const float press = 1.0f - 0.12f * (1.0f - std::abs(phase));
        hand->gameObject().transform().setLocalScale(Vec3(press));
    }
    const Touch* touch = gameTouch(gameObject().scene());
    if (!touch || touch->phase == TouchPhase::Began) {
        dragged_ = 0;
        return;
    }
    dragged_ += glm::length(touch->deltaPosition);
    if (dragged_ >= DragPixels) dismiss();
}

}  // namespace rf
