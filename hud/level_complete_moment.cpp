#include "hud/level_complete_moment.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "camera/leaping_hero.h"
#include "hud/panel_place.h"
#include "hud/sell_pop_up_motion.h"
#include "links/climber_link.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "sounds/game_sounds.h"

namespace rf {

namespace {

constexpr float kGravity = -2200;  // canvas units per second squared
constexpr float kPopSeconds = 0.35f;
// Sizes of the banner tried in turn where the full size finds no place: a little smaller, it
// fits beside the miner's way on a landscape screen.
constexpr float kBannerScales[] = {1.0f, 0.8f, 0.64f};

ScreenBox around(const ScreenBox& a, const ScreenBox& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

}  // namespace

void LevelCompleteMoment::start() {
    if (GameObject* banner = Banner.get()) banner->setActive(false);
    // The burst's holder is off with its pieces until the level is passed: an empty holder
    // still stands on the screen as a widget, at the corner its anchors now give it.
    if (RectTransform* burst = Burst.get()) burst->gameObject().setActive(false);
    for (Ref<RectTransform>& piece : Confetti)
        if (piece) piece->gameObject().setActive(false);
    // The banner is placed by its centre in the safe area; the confetti bursts from there.
    for (RectTransform* rect :
         {Banner ? Banner->getComponent<RectTransform>() : nullptr, Burst.get()}) {
        if (!rect) continue;
        rect->anchorMin = rect->anchorMax = Vec2(0.0f);
        rect->pivot = Vec2(0.5f);
    }
    Transform* miner = ClimberRef(findClimber(gameObject().scene())).transform();
    hero_ = leapingHeroParts(gameObject().scene(), miner ? &miner->gameObject() : nullptr);
    // A level restored as passed shows its button at once; the moment belongs to passing it.
    wasPassed_ = NextLevelHolder && NextLevelHolder->activeSelf();
}

void LevelCompleteMoment::visitRefs(RefVisitor& v) {
    v(NextLevelHolder);
    v(NextLevelButton);
    v(Hud);
    v(Banner);
    v(BannerPlate);
    v(Canvas);
    v(Burst);
    v(Confetti);
    v(GemsValue);
    v(MoneyValue);
    v(BestValue);
    v(BestIcon);
    v(hero_);
}

Vec2 LevelCompleteMoment::canvasToPixels(const Camera& camera) const {
    const UiCanvas* canvas = Canvas.get();
    const TouchInput& input = canvas->input();
    return canvas->scale() * Vec2(float(camera.pixelWidth()) / float(input.screenWidth()),
                                  float(camera.pixelHeight()) / float(input.screenHeight()));
}

ScreenBox LevelCompleteMoment::heroWay(const ScreenBox& hero, float seconds, float dt) const {
    ScreenBox ahead = hero;
    if (heroBefore_ && dt > 0.0f) {
        const float reach = seconds / dt;
        ahead.min += (hero.min - heroBefore_->min) * reach;
        ahead.max += (hero.max - heroBefore_->max) * reach;
    }
    ScreenBox way = around(hero, ahead);
    way.min -= Vec2(HeroGapPixels);
    way.max += Vec2(HeroGapPixels);
    return way;
}

float LevelCompleteMoment::pressedButtonRoom(const ScreenBox& hero, float dt) const {
    const GameObject* button = NextLevelButton.get();
    const auto* rect = button ? button->getComponent<RectTransform>() : nullptr;
    const auto* holder = NextLevelHolder ? NextLevelHolder->getComponent<RectTransform>() : nullptr;
    const UiCanvas* canvas = Canvas.get();
    const Camera* camera = Camera::main();
    if (!rect || !holder || !holder->laidOut() || !canvas || !camera ||
        canvas->input().screenWidth() <= 0 || canvas->input().screenHeight() <= 0)
        return 1.0f;
    const ScreenBox way = heroWay(hero, LookAheadSeconds, dt);
    // The button fills its holder, shifted by its press bounce, and shrinks about its middle: at
    // a scale s it keeps off his way while it is off it along one of the axes.
    const Vec2 toPixels = canvasToPixels(*camera);
    const UiRect& r = holder->canvasRect();
    const Vec2 centre =
        (Vec2(r.x + r.w * 0.5f, r.y + r.h * 0.5f) + rect->anchoredPosition) * toPixels;
    const Vec2 half = Vec2(r.w, r.h) * 0.5f * toPixels;
    const Vec2 gap = glm::abs(centre - (way.min + way.max) * 0.5f) - (way.max - way.min) * 0.5f;
    return std::max(half.x > 0.0f ? gap.x / half.x : 0.0f, half.y > 0.0f ? gap.y / half.y : 0.0f);
}

std::optional<ScreenBox> LevelCompleteMoment::heroBox(const Camera& camera) const {
    std::optional<ScreenBox> box;
    forEachDrawnBox(hero_, [&](const Aabb& bounds) {
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 p = camera.worldToScreenPoint(bounds.corner(corner));
            if (p.z <= 0.0f) continue;
            const ScreenBox point{Vec2(p), Vec2(p)};
            box = box ? around(*box, point) : point;
        }
    });
    return box;
}

void LevelCompleteMoment::makeWayForBanner(const Camera& camera, const ScreenBox& banner) {
    // Checked every frame: a price shown in the frame the banner moved was placed without it.
    for (GameObject* o : gameObject().scene().rootObjects())
        if (SellPopUpMotion* motion = o->getComponent<SellPopUpMotion>())
            motion->keepOff(camera, banner);
}

std::optional<ScreenBox> LevelCompleteMoment::bannerPlace() const {
    if (shownFor_ < 0.0f) return std::nullopt;
    return place_;
}

void LevelCompleteMoment::placeBanner(const std::optional<ScreenBox>& hero) {
    GameObject* banner = Banner.get();
    const UiCanvas* canvas = Canvas.get();
    auto* rect = banner ? banner->getComponent<RectTransform>() : nullptr;
    const Camera* camera = Camera::main();
    const TouchInput& input = canvas ? canvas->input() : TouchInput::instance();
    if (!rect || !canvas || input.screenWidth() <= 0 || input.screenHeight() <= 0) return;
    // Without a lens there is nothing to keep off but the screen's edges.
    const Vec2 toPixels = camera ? canvasToPixels(*camera) : Vec2(canvas->scale());
    const float screenW = camera ? float(camera->pixelWidth()) : float(input.screenWidth());
    const float screenH = camera ? float(camera->pixelHeight()) : float(input.screenHeight());
    const UiRect safe = canvas->safeRect();
    const ScreenBox area{Vec2(safe.x, safe.y) * toPixels + GapPixels,
                         Vec2(safe.right(), safe.bottom()) * toPixels - GapPixels};
    std::vector<ScreenBox> widgets =
        camera ? widgetBoxes(gameObject().scene(), *camera, canvas) : std::vector<ScreenBox>{};
    // The next-level button is on its way in: it is kept clear where it comes to rest. Shown
    // this frame, it is laid out now to be measured.
    const auto* holder = NextLevelHolder ? NextLevelHolder->getComponent<RectTransform>() : nullptr;
    if (holder && !holder->laidOut() && Hud && Hud->canvas) Hud->canvas->layout();
    if (holder && holder->laidOut()) {
        const UiRect& r = holder->canvasRect();
        const float slide = UIManager::kNextLevelHolderX - holder->anchoredPosition.x;
        // Its slide overshoots the rest by up to a tenth of the way (OutBack).
        const float overshoot = std::min(slide, 0.0f) * 0.11f;
        widgets.push_back({Vec2(r.x + slide + overshoot, r.y) * toPixels,
                           Vec2(r.right() + std::max(slide, 0.0f), r.bottom()) * toPixels});
    }
    for (ScreenBox& w : widgets) {
        w.min -= Vec2(GapPixels);
        w.max += Vec2(GapPixels);
    }
    // Under the lowest of the widgets hung from the top, across a portrait screen; in a column
    // beside the miner's on a landscape one, its left side first.
    const Vec2 screen = area.max - area.min;
    // The lowest bottom edge of the widgets hung from the top over a span of the screen's width.
    const auto under = [&](float left, float right) {
        float y = area.max.y;
        for (const ScreenBox& w : widgets)
            if (w.max.y > area.max.y - screen.y * 0.3f && w.min.x < right && left < w.max.x)
                y = std::min(y, w.min.y);
        return y;
    };
    const bool portrait = screen.y >= screen.x;
    const Vec2 fullSize = rect->sizeDelta * toPixels;
    const auto clear = [&](const ScreenBox& box) {
        if (box.min.x < area.min.x || box.min.y < area.min.y || box.max.x > area.max.x ||
            box.max.y > area.max.y)
            return false;
        return std::none_of(widgets.begin(), widgets.end(),
                            [&](const ScreenBox& w) { return w.overlaps(box); });
    };
    struct Place {
        ScreenBox box;
        ScreenRoom room;
        float scale;
    };
    const auto toViewport = [](float pixels, float length) { return pixels / length * 2 - 1; };
    std::vector<Place> places;
    for (const float scale : kBannerScales) {
        const Vec2 size = fullSize * scale;
        if (portrait) {
            // Across the middle, or beside the next-level button where that is in the way.
            for (const float x : {(area.min.x + area.max.x) * 0.5f, area.min.x + size.x * 0.5f,
                                  area.max.x - size.x * 0.5f}) {
                const float top = under(x - size.x * 0.5f, x + size.x * 0.5f);
                const ScreenBox box = panelAt(Vec2(x, top - size.y * 0.5f), size);
                // He keeps the most of the screen's height, below it.
                if (box.min.y < area.min.y + screen.y * 0.45f) continue;
                ScreenRoom r;
                r.top = toViewport(box.min.y - HeroGapPixels, screenH);
                places.push_back({box, r, scale});
            }
            continue;
        }
        for (const float side : {-1.0f, 1.0f}) {
            const float x = side < 0 ? area.min.x + size.x * 0.5f : area.max.x - size.x * 0.5f;
            const float middle = (area.min.y + under(x - size.x * 0.5f, x + size.x * 0.5f)) * 0.5f;
            const ScreenBox box = panelAt(Vec2(x, middle), size);
            // He keeps the middle of the screen's width, beside it.
            if (size.x > screen.x * 0.38f) continue;
            ScreenRoom r;
            if (side < 0)
                r.left = toViewport(box.max.x + HeroGapPixels, screenW);
            else
                r.right = toViewport(box.min.x - HeroGapPixels, screenW);
            places.push_back({box, r, scale});
        }
    }
    // Off him as he stands, where there is such a place: the view need not jump to make room.
    const Place* best = nullptr;
    for (const Place& p : places) {
        if (!clear(p.box)) continue;
        if (!hero || !hero->overlaps(p.box)) {
            best = &p;
            break;
        }
        if (!best) best = &p;
    }
    std::optional<ScreenBox> chosen;
    std::optional<ScreenRoom> room;
    if (best) {
        chosen = best->box;
        room = best->room;
        bannerScale_ = best->scale;
    }
    if (!chosen) {
        // Nowhere clear of the HUD: the banner stands at the top of the safe area, whole.
        const Vec2 size = fullSize * kBannerScales[2];
        chosen = panelAt(Vec2((area.min.x + area.max.x) * 0.5f, area.max.y - size.y * 0.5f), size);
        bannerScale_ = kBannerScales[2];
        ScreenRoom r;
        r.top = chosen->min.y / screenH * 2 - 1;
        room = r;
    }
    place_ = *chosen;
    minerRoom_ = room;
    const Vec2 centreCanvas = (chosen->min + chosen->max) * 0.5f / toPixels;
    rect->anchoredPosition = centreCanvas - Vec2(safe.x, safe.y);
    banner->transform().setLocalScale(Vec3(bannerScale_, bannerScale_, 1.0f));
    banner->setActive(true);
}

void LevelCompleteMoment::keepMinerOffBanner() const {
    if (CameraController* camera = CameraController::instance.get())
        camera->keepInside(shownFor_ >= 0.0f ? minerRoom_ : std::nullopt);
}

void LevelCompleteMoment::celebrate(const std::optional<ScreenBox>& hero) {
    shownFor_ = 0;
    heroBefore_.reset();
    sounds::playSound(sounds::GameSound::LevelPassed);
    placeBanner(hero);
    keepMinerOffBanner();
    const auto* rect = Banner ? Banner->getComponent<RectTransform>() : nullptr;
    if (RectTransform* burst = Burst.get()) {
        burst->gameObject().setActive(true);
        if (rect) burst->anchoredPosition = rect->anchoredPosition;
    }
    // The confetti's own draws keep the game's random source, and with it the bot's game, as it
    // would be without them. It falls from the banner's lower edge, outwards and down, so that
    // no piece ever comes back up onto it.
    Random random(0xc0ffee);
    const Vec2 half = rect ? rect->sizeDelta * 0.5f * bannerScale_ : Vec2(0.0f);
    pieces_.clear();
    for (Ref<RectTransform>& piece : Confetti) {
        if (!piece) continue;
        piece->gameObject().setActive(true);
        const float along = random.range(-1.0f, 1.0f);
        const Vec2 reach = piece->sizeDelta * 0.75f;
        piece->anchoredPosition = Vec2(along * half.x, -half.y - reach.y);
        const float angle = -1.5708f + along * 1.1f + random.range(-0.25f, 0.25f);
        const float speed = random.range(250.0f, 900.0f);
        pieces_.push_back(
            {Vec2(std::cos(angle) * speed, std::sin(angle) * speed), random.range(-8.0f, 8.0f)});
    }
    countUp();
}

void LevelCompleteMoment::animateConfetti(float dt) {
    for (std::size_t i = 0; i < Confetti.size() && i < pieces_.size(); ++i) {
        RectTransform* piece = Confetti[i].get();
        if (!piece) continue;
        Piece& p = pieces_[i];
        p.velocity.y += kGravity * dt;
        p.velocity *= std::pow(0.35f, dt);  // air drag
        piece->anchoredPosition += p.velocity * dt;
        // A flat piece turning over: its width swings through zero.
        const float flip = std::cos(shownFor_ * p.spin);
        piece->gameObject().transform().setLocalScale(Vec3(flip, 1.0f, 1.0f));
    }
}

void LevelCompleteMoment::animateButton(const std::optional<ScreenBox>& hero, float dt) {
    GameObject* button = NextLevelButton.get();
    if (!button || !button->activeSelf()) return;
    const float pulse =
        1.0f + PulseScale * (0.5f + 0.5f * std::sin(pulseTime_ * 6.2832f * PulsePerSecond));
    if (pressedFor_ < 0.0f && Hud && Hud->levelChangeStarted()) {
        pressedFor_ = 0.0f;
        pressedScale_ = pulse;
    }
    if (pressedFor_ < 0.0f) {
        pulseTime_ += dt;
        button->transform().setLocalScale(Vec3(pulse));
        return;
    }
    pressedFor_ += dt;
    const float left = 1.0f - clamp01((pressedFor_ - PressBounceSeconds) / ButtonShrinkSeconds);
    // Where he comes up under it, it shrinks out of his way at once, and never grows back.
    pressedScale_ = std::min(pressedScale_, pulse * left * left);
    if (hero) pressedScale_ = std::min(pressedScale_, pressedButtonRoom(*hero, dt));
    if (pressedScale_ <= 0.0f)
        button->setActive(false);
    else
        button->transform().setLocalScale(Vec3(pressedScale_));
}

void LevelCompleteMoment::countUp() {
    const LevelTally tally = Hud ? Hud->levelTally() : LevelTally{};
    // Eased out: quick at first, settling on the value.
    const float t = clamp01(CountSeconds > 0.0f ? shownFor_ / CountSeconds : 1.0f);
    const float share = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    const auto counted = [share](std::int64_t value) {
        return std::int64_t(std::floor(double(value) * double(share) + 1e-6));
    };
    if (UiLabel* gems = GemsValue.get()) gems->text = std::to_string(counted(tally.gems));
    if (UiLabel* money = MoneyValue.get()) money->text = "$" + std::to_string(counted(tally.money));
    if (UiLabel* best = BestValue.get())
        best->text = tally.best ? "$" + std::to_string(counted(tally.bestPrice)) : "-";
    if (UiImage* icon = BestIcon.get()) {
        icon->gameObject().setActive(tally.best.has_value());
        if (tally.best) icon->sprite = "hud_gem_" + std::to_string(gemColourIndex(*tally.best));
    }
}

void LevelCompleteMoment::hideBanner() {
    shownFor_ = -1;
    if (GameObject* banner = Banner.get()) banner->setActive(false);
    if (RectTransform* burst = Burst.get()) burst->gameObject().setActive(false);
    for (Ref<RectTransform>& piece : Confetti)
        if (piece) piece->gameObject().setActive(false);
    keepMinerOffBanner();
}

void LevelCompleteMoment::showBanner(float dt) {
    shownFor_ += dt;
    if (shownFor_ >= BannerSeconds) {
        hideBanner();
        return;
    }
    if (GameObject* plate = BannerPlate.get()) {
        // Pops up to its full size and no further: its place is the whole of what it covers.
        const float t = std::min(shownFor_ / kPopSeconds, 1.0f);
        plate->transform().setLocalScale(Vec3(1.0f - 0.4f * (1.0f - t) * (1.0f - t)));
    }
    animateConfetti(dt);
    countUp();
    keepMinerOffBanner();
    if (const Camera* camera = Camera::main()) makeWayForBanner(*camera, place_);
}

void LevelCompleteMoment::update() {
    const float dt = Time::deltaTime();
    const bool passed = NextLevelHolder && NextLevelHolder->activeSelf();
    // He is looked for only while the banner comes or the pressed button goes: the rest of the
    // level has no use for him here.
    const bool pressed = Hud && Hud->levelChangeStarted();
    const bool watched = passed && (!wasPassed_ || pressed);
    const Camera* camera = Camera::main();
    const std::optional<ScreenBox> hero = camera && watched ? heroBox(*camera) : std::nullopt;
    if (passed && !wasPassed_) celebrate(hero);
    wasPassed_ = passed;
    if (passed) animateButton(hero, dt);
    if (shownFor_ >= 0) showBanner(dt);
    heroBefore_ = hero;
}

}  // namespace rf
