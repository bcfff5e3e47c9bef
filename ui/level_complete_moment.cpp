#include "ui/level_complete_moment.h"

#include <cmath>

#include "links/climber_link.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "sounds/game_sounds.h"
#include "ui/leaping_hero.h"
#include "ui/panel_place.h"
#include "ui/sell_pop_up_motion.h"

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

// The ways still ahead of the prices on the screen.
std::vector<ScreenBox> popUpWays(const Scene& scene, const Camera& camera) {
    std::vector<ScreenBox> out;
    for (GameObject* o : scene.rootObjects()) {
        const SellPopUpMotion* motion = o->getComponent<SellPopUpMotion>();
        if (!motion || o->isDestroyPending()) continue;
        if (const auto way = wayAheadBox(camera, {motion->wayNow(), motion->age()}))
            out.push_back(*way);
    }
    return out;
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

void LevelCompleteMoment::putBannerAt(const Vec2& centreCanvas) {
    GameObject* banner = Banner.get();
    const UiCanvas* canvas = Canvas.get();
    if (!banner || !canvas) return;
    const UiRect safe = canvas->safeRect();
    if (auto* rect = banner->getComponent<RectTransform>())
        rect->anchoredPosition = centreCanvas - Vec2(safe.x, safe.y);
    if (!placed_) popAge_ = 0;
    placed_ = true;
    banner->setActive(true);
}

void LevelCompleteMoment::placeBanner(const std::optional<ScreenBox>& hero, float dt) {
    GameObject* banner = Banner.get();
    const UiCanvas* canvas = Canvas.get();
    const RectTransform* rect = banner ? banner->getComponent<RectTransform>() : nullptr;
    if (!rect || !canvas) return;
    const UiRect safe = canvas->safeRect();
    const Vec2 home = Vec2(safe.x, safe.y) + BannerHome * Vec2(safe.w, safe.h);
    const Camera* camera = Camera::main();
    const TouchInput& input = canvas->input();
    if (!camera || input.screenWidth() <= 0 || input.screenHeight() <= 0) {
        if (!placed_) putBannerAt(home);
        return;
    }
    const Vec2 toPixels = canvasToPixels(*camera);
    const std::vector<ScreenBox> widgets = widgetBoxes(gameObject().scene(), *camera, canvas);
    const auto avoiding = [&](float heroSeconds, bool prices) {
        std::vector<ScreenBox> avoid = widgets;
        if (hero) avoid.push_back(heroWay(*hero, heroSeconds, dt));
        if (prices)
            for (const ScreenBox& way : popUpWays(gameObject().scene(), *camera))
                avoid.push_back(way);
        return avoid;
    };
    PanelPlaceQuery q;
    q.area = {Vec2(safe.x, safe.y) * toPixels, Vec2(safe.right(), safe.bottom()) * toPixels};
    const Vec2 fullSize = rect->sizeDelta * toPixels;
    q.size = fullSize * bannerScale_;
    q.home = home * toPixels;
    if (hero) {
        const ScreenBox near = heroWay(*hero, 0.0f, dt);
        q.column = Vec2(near.min.x, near.max.x);
    }
    std::vector<ScreenBox> avoid = avoiding(LookAheadSeconds, false);
    q.avoid = avoid;
    const Vec2 now = (Vec2(safe.x, safe.y) + rect->anchoredPosition) * toPixels;
    std::optional<Vec2> place;
    if (placed_ && panelFits(q, now)) {
        place = now;
    } else {
        // A new place must stay clear for a while, or the banner would hop again at once: it is
        // chosen against his way further ahead, and off the prices' ways as well where it can
        // be (where not, the prices it comes onto make way). Where he is about to cross every
        // place, it waits for him to pass.
        for (const bool prices : {true, false}) {
            avoid = avoiding(PlaceLookAheadSeconds, prices);
            q.avoid = avoid;
            for (const float scale : kBannerScales) {
                q.size = fullSize * scale;
                if ((place = clearPanelPlace(q))) {
                    bannerScale_ = scale;
                    break;
                }
            }
            if (place) break;
        }
        // Seen to pop up again where it now stands, not to slide across the miner.
        placed_ = false;
        if (place) {
            putBannerAt(*place / toPixels);
            banner->transform().setLocalScale(Vec3(bannerScale_, bannerScale_, 1.0f));
        }
    }
    if (!place) {
        banner->setActive(false);
        return;
    }
    makeWayForBanner(*camera, panelAt(*place, q.size));
}

void LevelCompleteMoment::celebrate(const std::optional<ScreenBox>& hero) {
    shownFor_ = 0;
    placed_ = false;
    heroBefore_.reset();
    sounds::playSound(sounds::GameSound::LevelPassed);
    placeBanner(hero, 0.0f);
    if (RectTransform* burst = Burst.get()) {
        burst->gameObject().setActive(true);
        if (const auto* rect = Banner ? Banner->getComponent<RectTransform>() : nullptr)
            burst->anchoredPosition = rect->anchoredPosition;
    }
    // The confetti's own draws keep the game's random source, and with it the bot's game, as it
    // would be without them.
    Random random(0xc0ffee);
    pieces_.clear();
    for (Ref<RectTransform>& piece : Confetti) {
        if (!piece) continue;
        piece->gameObject().setActive(true);
        piece->anchoredPosition = Vec2(random.range(-60.0f, 60.0f), random.range(-20.0f, 20.0f));
        const float angle = random.range(0.35f, 2.8f);
        const float speed = random.range(900.0f, 1900.0f);
        pieces_.push_back(
            {Vec2(std::cos(angle) * speed, std::sin(angle) * speed), random.range(-8.0f, 8.0f)});
    }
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

void LevelCompleteMoment::showBanner(const std::optional<ScreenBox>& hero, float dt) {
    shownFor_ += dt;
    popAge_ += dt;
    placeBanner(hero, dt);
    if (GameObject* plate = BannerPlate.get()) {
        // Pops up past full size and settles.
        const float t = std::min(popAge_ / kPopSeconds, 1.0f);
        const float pop = 1.0f + 0.25f * std::sin(t * 3.1416f) * (1.0f - t * 0.3f);
        plate->transform().setLocalScale(Vec3((0.3f + 0.7f * t) * pop));
    }
    animateConfetti(dt);
    if (shownFor_ >= BannerSeconds) {
        shownFor_ = -1;
        placed_ = false;
        if (GameObject* banner = Banner.get()) banner->setActive(false);
        if (RectTransform* burst = Burst.get()) burst->gameObject().setActive(false);
        for (Ref<RectTransform>& piece : Confetti)
            if (piece) piece->gameObject().setActive(false);
    }
}

void LevelCompleteMoment::update() {
    const float dt = Time::deltaTime();
    const bool passed = NextLevelHolder && NextLevelHolder->activeSelf();
    // He is looked for only while the banner shows or the pressed button goes: the rest of the
    // level has no use for him here.
    const bool pressed = Hud && Hud->levelChangeStarted();
    const bool watched = shownFor_ >= 0 || (passed && (!wasPassed_ || pressed));
    const Camera* camera = Camera::main();
    const std::optional<ScreenBox> hero = camera && watched ? heroBox(*camera) : std::nullopt;
    if (passed && !wasPassed_) celebrate(hero);
    wasPassed_ = passed;
    if (passed) animateButton(hero, dt);
    if (shownFor_ >= 0) showBanner(hero, dt);
    heroBefore_ = hero;
}

}  // namespace rf
