#include "hud/goal_tips.h"

#include <algorithm>
#include <cmath>

#include "hud/game_settings.h"
#include "platform/core/time.h"
#include "platform/input/touch_input.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_placement.h"

namespace rf {

namespace {

constexpr float kScanStep = 10;  // canvas units between the places tried, top down
constexpr float kPulsePerSecond = 1.2f;

const UiCanvas* canvasAbove(const Transform& widget) {
    for (const Transform* up = &widget; up; up = up->parent())
        if (const UiCanvas* canvas = up->gameObject().getComponent<UiCanvas>()) return canvas;
    return nullptr;
}

}  // namespace

void GoalTips::start() {
    if (RectTransform* plate = Plate.get()) plate->gameObject().setActive(false);
}

void GoalTips::visitRefs(RefVisitor& v) {
    v(Plate);
    v(Text);
    v(Canvas);
    v(Miner);
    for (Ref<RectTransform>& r : KeepOff) v(r);
    v(pulsing_);
}

const GoalTips::Tip* GoalTips::shown() const {
    return shown_ >= 0 ? &Tips[std::size_t(shown_)] : nullptr;
}

std::vector<ScreenBox> GoalTips::obstacles() const {
    std::vector<ScreenBox> out;
    const UiCanvas* canvas = Canvas.get();
    if (!canvas || canvas->scale() <= 0) return out;
    const float scale = canvas->scale();
    // Every widget of the other canvases (the HUD's counters, buttons and panels), in the
    // screen's pixels, which all canvases share.
    for (const PlacedWidget& w : placedScreenWidgets(gameObject().scene())) {
        if (w.canvas == canvas) continue;
        out.push_back({Vec2(w.screen.x, w.screen.y) / scale,
                       Vec2(w.screen.right(), w.screen.bottom()) / scale});
    }
    for (const Ref<RectTransform>& ref : KeepOff) {
        const RectTransform* rect = ref.get();
        if (!rect || !rect->laidOut() || !rect->gameObject().activeInHierarchy()) continue;
        const UiCanvas* on = canvasAbove(rect->transform());
        const float k = on ? on->scale() / scale : 1.0f;
        const UiRect& r = rect->canvasRect();
        out.push_back({Vec2(r.x, r.y) * k, Vec2(r.right(), r.bottom()) * k});
    }
    const Camera* camera = Camera::main();
    const Transform* miner = Miner.get();
    if (camera && miner && camera->pixelWidth() > 0 && camera->pixelHeight() > 0) {
        if (const std::optional<ScreenBox> seen = minerBox(*camera, miner->position())) {
            // The camera may draw at another size than the screen the canvas lays out for.
            const TouchInput& input = canvas->input();
            const Vec2 toCanvas = Vec2(float(input.screenWidth()) / float(camera->pixelWidth()),
                                       float(input.screenHeight()) / float(camera->pixelHeight())) /
                                  scale;
            out.push_back({seen->min * toCanvas, seen->max * toCanvas});
        }
    }
    return out;
}

bool GoalTips::clearAt(const Vec2& at, const Vec2& size,
                       const std::vector<ScreenBox>& inTheWay) const {
    const ScreenBox box{Vec2(at.x - size.x / 2 - Gap, at.y - size.y - Gap),
                        Vec2(at.x + size.x / 2 + Gap, at.y + Gap)};
    return std::none_of(inTheWay.begin(), inTheWay.end(),
                        [&](const ScreenBox& o) { return box.overlaps(o); });
}

std::optional<Vec2> GoalTips::clearPlace(const Vec2& size) const {
    const UiCanvas* canvas = Canvas.get();
    if (!canvas) return std::nullopt;
    const std::vector<ScreenBox> inTheWay = obstacles();
    const UiRect safe = canvas->safeRect();
    // From the safe area's top middle, in canvas units.
    const auto inCanvas = [&](const Vec2& p) {
        return Vec2(safe.x + safe.w / 2 + p.x, safe.bottom() - p.y);
    };
    if (place_ && clearAt(inCanvas(*place_), size, inTheWay)) return place_;
    // The middle first, then either end of the safe area, at the highest height clear there.
    const float side = std::max(0.0f, (safe.w - size.x) / 2 - Gap);
    const float lowest = safe.h - size.y - Gap;
    for (float top = Gap; top <= lowest; top += kScanStep)
        for (const float x : {0.0f, -side, side})
            if (clearAt(inCanvas(Vec2(x, top)), size, inTheWay)) return Vec2(x, top);
    return std::nullopt;
}

void GoalTips::show(std::size_t tip) {
    shown_ = int(tip);
    time_ = 0;
    if (UiLabel* text = Text.get()) text->text = Tips[tip].text;
    if (RectTransform* plate = Plate.get()) plate->gameObject().setActive(true);
}

void GoalTips::stopPulse() {
    if (Transform* focus = pulsing_.get()) focus->setLocalScale(Vec3(1.0f));
    pulsing_ = nullptr;
}

void GoalTips::hide() {
    stopPulse();
    shown_ = -1;
    place_.reset();
    rest_ = RestSeconds;
    if (RectTransform* plate = Plate.get()) plate->gameObject().setActive(false);
}

void GoalTips::lateUpdate() {
    RectTransform* plate = Plate.get();
    if (!plate) return;
    const bool busy = Busy && Busy();
    if (shown_ < 0) {
        if (busy) return;
        if (rest_ > 0) {
            rest_ -= Time::deltaTime();
            return;
        }
        for (std::size_t i = 0; i < Tips.size(); ++i) {
            const Tip& tip = Tips[i];
            if (gameSettings().hintShown(tip.hint) || !tip.due || !tip.due()) continue;
            // A tip with no clear place waits for one.
            place_ = clearPlace(plate->sizeDelta);
            if (place_) show(i);
            return;
        }
        return;
    }
    const Tip& tip = Tips[std::size_t(shown_)];
    place_ = clearPlace(plate->sizeDelta);
    const bool lasting = tip.lasts ? tip.lasts() : tip.due && tip.due();
    if (busy || !place_ || !lasting || time_ >= Seconds) {
        hide();
        return;
    }
    plate->anchoredPosition = Vec2(place_->x, -place_->y);
    time_ += Time::deltaTime();
    if (time_ >= ReadSeconds && !gameSettings().hintShown(tip.hint)) {
        gameSettings().markHintShown(tip.hint);
        saveGameSettings();
    }
    Transform* focus = tip.focus ? tip.focus() : nullptr;
    if (focus != pulsing_.get()) {
        stopPulse();
        pulsing_ = focus;
    }
    if (focus) {
        const float pulse =
            1.0f + PulseScale * std::abs(std::sin(time_ * kPulsePerSecond * 3.14159f));
        focus->setLocalScale(Vec3(pulse, pulse, 1.0f));
    }
}

}  // namespace rf
