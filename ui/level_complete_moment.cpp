#include "ui/level_complete_moment.h"

#include <cmath>

#include "platform/core/random.h"
#include "platform/core/time.h"
#include "sounds/game_sounds.h"

namespace rf {

namespace {

constexpr float kGravity = -2200;  // canvas units per second squared

}  // namespace

void LevelCompleteMoment::start() {
    if (GameObject* banner = Banner.get()) banner->setActive(false);
    for (Ref<RectTransform>& piece : Confetti)
        if (piece) piece->gameObject().setActive(false);
    // A level restored as passed shows its button at once; the moment belongs to passing it.
    wasPassed_ = NextLevelHolder && NextLevelHolder->activeSelf();
}

void LevelCompleteMoment::visitRefs(RefVisitor& v) {
    v(NextLevelHolder);
    v(NextLevelButton);
    v(Banner);
    v(Confetti);
}

void LevelCompleteMoment::celebrate() {
    shownFor_ = 0;
    sounds::playSound(sounds::GameSound::LevelPassed);
    if (GameObject* banner = Banner.get()) {
        banner->setActive(true);
        banner->transform().setLocalScale(Vec3(0.3f));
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

void LevelCompleteMoment::update() {
    const float dt = Time::deltaTime();
    const bool passed = NextLevelHolder && NextLevelHolder->activeSelf();
    if (passed && !wasPassed_) celebrate();
    wasPassed_ = passed;

    if (passed) {
        pulseTime_ += dt;
        const float s =
            1.0f + PulseScale * (0.5f + 0.5f * std::sin(pulseTime_ * 6.2832f * PulsePerSecond));
        if (GameObject* button = NextLevelButton.get()) button->transform().setLocalScale(Vec3(s));
    }
    if (shownFor_ < 0) return;
    shownFor_ += dt;
    if (GameObject* banner = Banner.get()) {
        // Pops up past full size and settles.
        const float t = std::min(shownFor_ / 0.35f, 1.0f);
        const float pop = 1.0f + 0.25f * std::sin(t * 3.1416f) * (1.0f - t * 0.3f);
        banner->transform().setLocalScale(Vec3((0.3f + 0.7f * t) * pop));
    }
    animateConfetti(dt);
    if (shownFor_ >= BannerSeconds) {
        shownFor_ = -1;
        if (GameObject* banner = Banner.get()) banner->setActive(false);
        for (Ref<RectTransform>& piece : Confetti)
            if (piece) piece->gameObject().setActive(false);
    }
}

}  // namespace rf
