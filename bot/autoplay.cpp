/*
 * Turns the brain's intent into at most one finger action per frame: read the view, finish a tap
 * already under way, otherwise ask the brain and lift, drag or tap. The view has to be refreshed
 * first, since the anchor, the stick driver and the brain all read it. tapStage_ and tapAt_ carry
 * a tap from one call to the next, and the brain is not asked while a stage is pending.
 */
#include "bot/autoplay.h"

#include "bot/game_view.h"
#include "bot/stick_driver.h"
#include "platform/core/log.h"

namespace rf::bot {

Autoplay::Autoplay(TouchInput& input) : input_(input), finger_(input) {}

Vec2 Autoplay::anchorFor(Scene* scene) const {
    // The middle leaves room for a full drag either way; the others stand in when a widget
    // covers it.
    static constexpr Vec2 kCandidates[] = {{0.5f, 0.5f},  {0.5f, 0.42f}, {0.5f, 0.58f},
                                           {0.42f, 0.5f}, {0.58f, 0.5f}, {0.5f, 0.34f}};
    const Vec2 screen = view_.screenSize;
    for (const Vec2& c : kCandidates) {
        const Vec2 p = c * screen;
        if (!scene || screenFreeForGame(*scene, p)) return p;
    }
    // With every candidate covered, the middle is used anyway, so the caller gets a point in any
    // case.
    return kCandidates[0] * screen;
}

void Autoplay::steer(Scene* scene, Vec2 stick) {
    // The driver is built anew for each call; what lasts between frames is the finger's own state,
    // passed in below. An anchor is looked for only while the finger is up.
    StickDriver driver(view_.screenSize);
    if (!finger_.isDown()) driver.setAnchor(anchorFor(scene));
    const FingerStep step =
        driver.steer(stick, view_.stick, {finger_.isDown(), finger_.position()});
    switch (step.kind) {
        case FingerStep::Kind::Press:
            finger_.press(step.at);
            break;
        case FingerStep::Kind::MoveTo:
            finger_.moveTo(step.at);
            break;
        case FingerStep::Kind::Release:
            finger_.release();
            break;
        case FingerStep::Kind::Hold:
            break;
    }
}

void Autoplay::beforeFrame(Scene* scene, double time) {
    view_ = readGameView(scene, input_, time);
    switch (tapStage_) {
        case TapStage::Press:
            finger_.press(tapAt_);
            tapStage_ = TapStage::Release;
            return;
        case TapStage::Release:
            finger_.release();
            tapStage_ = TapStage::None;
            return;
        case TapStage::None:
            break;
    }
    const Phase before = brain_.phase();
    const Intent intent = brain_.decide(view_);
    // The developer log tells the bot's game in steps, for reading a run that went wrong.
    if (brain_.phase() != before)
        log::info(
            "bot {:.2f} s: {} at ({:.2f}, {:.2f}, {:.2f}), carrying {} worth {}, money {}, "
            "{} gems in the wall",
            time, phaseName(brain_.phase()), view_.position.x, view_.position.y, view_.position.z,
            view_.carriedGems, view_.carriedValue, view_.money, view_.gems.size());
    switch (intent.kind) {
        case Intent::Kind::Lift:
            finger_.release();
            break;
        case Intent::Kind::Steer:
            steer(scene, intent.stick);
            break;
        case Intent::Kind::Tap:
            tapAt_ = intent.tapAt;
            // A finger that is still steering needs three calls: release now, press at tapAt_ in
            // the next, release in the one after. With the finger already up, the press happens
            // now and two calls are enough.
            if (finger_.isDown()) {
                finger_.release();
                tapStage_ = TapStage::Press;
            } else {
                finger_.press(tapAt_);
                tapStage_ = TapStage::Release;
            }
            break;
    }
}

}  // namespace rf::bot
