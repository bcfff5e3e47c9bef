// The money feedback of the HUD: price pop-ups over stacked gems, coins flying from the shop
// into the money counter, and short floating texts. None of them changes game state.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "camera/readable_sign.h"
#include "gems/gem.h"
#include "gems/gems_controller.h"
#include "hud/pop_up_placement.h"
#include "hud/sell_pop_up_extent.h"
#include "hud/ui_manager.h"
#include "links/climber_link.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/touch_input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"
#include "platform/tween/tweens.h"
#include "sounds/game_sounds.h"

namespace rf {

namespace {

constexpr float kPopUpRise = 4.0f;
constexpr float kPopUpViewDistance = 8.0f;
constexpr double kPopUpSpacing = 0.55;  // seconds between pop-ups on one side
// A pop-up with no room looks again this much later, for at most the longest wait.
constexpr float kPopUpRetrySeconds = 0.1f;
constexpr float kPopUpLongestWait = 2.0f;
// A price added to a pop-up is read for at least this long before it fades.
constexpr float kPopUpReadSeconds = 0.3f;
constexpr float kCoinScale = 0.15f;
constexpr float kCoinSpeed = 60.0f;
constexpr float kCoinLandDistance = 0.02f;

std::string priceText(std::int64_t price) {
    return fmt::format("${}", price);
}

void destroyLater(const Ref<GameObject>& object) {
    if (object) object->scene().destroy(*object);
}

// Fades and darkens a pop-up as it starts to drift away and shrink.
void fadeOutPopUp(GameObject& popUp) {
    Ref<SpriteRenderer> sprite(popUp.getComponentInChildren<SpriteRenderer>(true));
    Ref<WorldText> text(popUp.getComponentInChildren<WorldText>(true));
    float h = 0, s = 0, v = 1;
    if (sprite) rgbToHsv(sprite->color, h, s, v);
    if (sprite)
        tween::fade([sprite] { return sprite ? sprite->color : Color::clear(); },
                    [sprite](Color c) {
                        if (sprite) sprite->color = c;
                    },
                    0.1f, 0.3f)
            .setTarget(*sprite);
    if (text)
        tween::fade([text] { return text ? text->color : Color::clear(); },
                    [text](Color c) {
                        if (text) text->color = c;
                    },
                    0.1f, 0.3f)
            .setTarget(*text);
    tween::value<float>(v, v - 0.5f, 0.1f, [sprite, text, h, s](float value) {
        Color c = hsvToRgb(h, s, value, true);
        c.a = 1.0f;
        if (sprite) sprite->color = c;
        if (text) text->color = c;
    }).setTarget(popUp.transform());
}

// Pop-ups that wait their turn keep their place in the view rather than in the world: the tray
// they rise from moves with the miner, and the camera follows him.
Vec3 eyePosition() {
    const Camera* camera = Camera::main();
    return camera ? camera->transform().position() : Vec3(0.0f);
}

// What a pop-up keeps off besides the other pop-ups.
struct Surroundings {
    std::optional<ScreenBox> miner;
    std::vector<ScreenBox> obstacles;  // the HUD's widgets, the signs
};

Surroundings surroundingsOf(Scene& scene, const Camera& camera) {
    Surroundings s;
    if (const Transform* m = ClimberRef(findClimber(scene)).transform())
        s.miner = minerBox(camera, m->position());
    s.obstacles = widgetBoxes(scene, camera);
    for (const ScreenBox& sign : readableSignBoxes(scene, camera)) s.obstacles.push_back(sign);
    return s;
}

}  // namespace

void UIManager::InstantiateSellPopUp(const Gem& gem, const Vec3& pos, float delay) {
    const int index = GemsController::instance ? GemsController::instance->GetIndexOfGem(gem) : -1;
    // The gem may be gone by the time the pop-up shows; what it shows is taken now.
    PendingSellPopUp popUp;
    popUp.type = gem.type;
    popUp.price = gem.GetPrice();
    levelTally_.add(popUp.type, popUp.price);
    popUp.fromEye = pos - eyePosition();
    popUp.scaleBonus = float(std::abs(index)) * 0.01f;
    if (popUpBatch_ == 0 || popUpBatchFrame_ != Time::frameCount()) ++popUpBatch_;
    popUpBatchFrame_ = Time::frameCount();
    popUp.batch = popUpBatch_;
    const double now = Time::time();
    const int lane = nextPopUpSide_;
    nextPopUpSide_ = 1 - nextPopUpSide_;
    double at = now + double(delay);
    if (waitingPopUps_ > 0 || lastPopUp_) at = std::max(at, nextPopUpAt_[lane]);
    nextPopUpAt_[lane] = at + kPopUpSpacing;
    popUp.side = lane == 0 ? 1.0f : -1.0f;
    queueSellPopUp(popUp, float(at - now));
}

void UIManager::queueSellPopUp(const PendingSellPopUp& popUp, float delay) {
    ++waitingPopUps_;
    Ref<UIManager> self(this);
    tween::sequence()
        .setDelay(delay)
        .onComplete([self, popUp] {
            if (!self) return;
            --self->waitingPopUps_;
            self->showSellPopUp(popUp);
        })
        .setTarget(*this);
}

bool UIManager::addToBatchPopUp(const PendingSellPopUp& popUp) {
    const Camera* camera = Camera::main();
    for (auto it = shownPopUps_.rbegin(); it != shownPopUps_.rend(); ++it) {
        SellPopUpMotion* motion = it->motion.get();
        if (it->batch != popUp.batch || !motion || motion->fading() ||
            motion->age() > kPopUpFadeDelay - kPopUpReadSeconds)
            continue;
        // The sum may have more digits: it joins only a pop-up where the longer price stays in
        // the frame and comes onto nothing.
        const std::string price = priceText(it->price + popUp.price);
        const PopUpExtent extent =
            sellPopUpExtent(motion->gameObject(), price).scaled(motion->fullScale().x);
        float drift = motion->wayNow().drift;
        if (camera) {
            const Surroundings around = surroundingsOf(gameObject().scene(), *camera);
            std::vector<ShownPopUp> others;
            for (const ShownSellPopUp& p : shownPopUps_)
                if (p.motion && p.motion.get() != motion)
                    others.push_back({p.motion->wayNow(), p.motion->age()});
            const std::optional<float> grown =
                growInPlace(*camera, {motion->wayNow(), motion->age()}, extent, around.miner,
                            around.obstacles, others);
            if (!grown) continue;
            drift = *grown;
        }
        motion->reshape(extent, drift);
        it->price += popUp.price;
        if (auto* text = motion->gameObject().getComponentInChildren<WorldText>(true))
            text->text = price;
        return true;
    }
    return false;
}

void UIManager::showSellPopUp(const PendingSellPopUp& popUp) {
    if (!Sell_Pop_Up) return;
    const Vec3 pos = popUp.fromEye + eyePosition();
    std::erase_if(shownPopUps_, [](const ShownSellPopUp& p) {
        return !p.motion || p.motion->gameObject().isDestroyPending();
    });
    Vec3 scale = Sell_Pop_Up->transform().localScale() + Vec3(popUp.scaleBonus);
    const std::string price = priceText(popUp.price);
    const PopUpExtent drawn = sellPopUpExtent(*Sell_Pop_Up, price);
    PopUpFlight flight{pos, kPopUpRise, drawn.scaled(scale.x), popUp.side};
    if (const Camera* camera = Camera::main()) {
        // Nearer the lens than the views were made for, a pop-up keeps the size and the rise
        // it has there instead of covering half the screen.
        const float depth = glm::length(pos - camera->transform().position());
        const float near = std::clamp(depth / kPopUpViewDistance, 0.4f, 1.0f);
        scale *= near;
        const Surroundings around = surroundingsOf(gameObject().scene(), *camera);
        std::vector<ShownPopUp> shown;
        for (const ShownSellPopUp& p : shownPopUps_)
            shown.push_back({p.motion->wayNow(), p.motion->age()});
        // Its turn comes at full size; one kept waiting long takes a smaller place instead.
        const PopUpPlace place = placeClearOfOthers(
            *camera, pos, kPopUpRise * near, drawn.scaled(scale.x), around.miner, popUp.side,
            around.obstacles, shown, popUp.waited >= kPopUpLongestWait * 0.5f);
        if (place.clearance != PopUpClearance::Clear) {
            // No room: its price joins one of its batch still on the screen, or it looks again
            // a little later; after the longest wait it is left out rather than shown over the
            // HUD, a sign or other prices.
            if (place.clearance == PopUpClearance::Crowded && addToBatchPopUp(popUp)) return;
            if (popUp.waited < kPopUpLongestWait) {
                PendingSellPopUp again = popUp;
                again.waited += kPopUpRetrySeconds;
                queueSellPopUp(again, kPopUpRetrySeconds);
                return;
            }
            addToBatchPopUp(popUp);
            return;
        }
        flight = place.flight;
        scale *= place.size;
    }
    GameObject& copy =
        gameObject().scene().instantiate(*Sell_Pop_Up, flight.start, Quat(1, 0, 0, 0));
    copy.setActive(true);
    copy.transform().setLocalScale(scale);
    lastPopUp_ = &copy;
    const std::size_t colour = std::size_t(gemColourIndex(popUp.type));
    if (auto* sprite = copy.getComponentInChildren<SpriteRenderer>(true))
        if (colour < Gem_Sell_Sprites.size()) sprite->sprite = Gem_Sell_Sprites[colour];
    if (auto* text = copy.getComponentInChildren<WorldText>(true)) text->text = price;
    const Camera* camera = Camera::main();
    SellPopUpMotion& motion = copy.addComponent<SellPopUpMotion>();
    motion.onFade = fadeOutPopUp;
    motion.begin(flight, camera ? &camera->transform() : nullptr);
    shownPopUps_.push_back({&motion, popUp.batch, popUp.price});
}

void UIManager::InstantianteMoney() {
    const std::optional<Vec3> shop = level->GemShopPosition();
    if (!shop || !money_obj || !MoneyCount_txt) return;
    RandomSource& random = Random::global();
    const float x = random.range(-1.0f, 1.0f);
    const float z = random.range(-1.0f, 1.0f);
    GameObject& coin =
        gameObject().scene().instantiate(*money_obj, *shop + Vec3(x, 1.0f, z), Quat(1, 0, 0, 0));
    coin.setActive(true);
    Transform& target = MoneyIcon ? MoneyIcon->transform() : MoneyCount_txt->transform();
    startRoutine(Move_to_Canvas(&coin.transform(), &target));
}

// The coin lands on the counter's icon at a size inside it, and the HUD, drawn over the world,
// covers it there: it goes into the icon. It shrinks with the way it has still to go, so it has
// its small size when it arrives (a flight takes about a fifth of a second, a shrink over a fixed
// time left it twice the icon's size), and it lands on the icon itself, where an offset in the
// world put it beside the counter, over the gear, for its last tenth of a second.
Routine UIManager::Move_to_Canvas(Ref<Transform> movingObj, Ref<Transform> target) {
    auto apart = [&] {
        if (!movingObj || !target) return false;
        const Vec3 d = movingObj->position() - target->position();
        return glm::dot(d, d) >= 1e-10f;
    };
    const Vec3 startScale = movingObj ? movingObj->localScale() : Vec3(1.0f);
    const float way = apart() ? glm::length(target->position() - movingObj->position()) : 0.0f;
    while (apart()) {
        const Vec3 goal = target->position();
        const Vec3 next = moveTowards(movingObj->position(), goal, kCoinSpeed * Time::deltaTime());
        movingObj->setPosition(next);
        const float left = std::min(glm::length(goal - next) / way, 1.0f);
        movingObj->setLocalScale(glm::mix(Vec3(kCoinScale), startScale, left));
        if (glm::length(goal - next) < kCoinLandDistance) {
            movingObj->setPosition(goal);
            movingObj->setLocalScale(Vec3(kCoinScale));
            movingObj->setParent(target.get(), true);
            sounds::playSound(sounds::GameSound::CoinArrived);
            co_await wait::seconds(0.1);
            if (movingObj) destroyLater(&movingObj->gameObject());
            co_return;
        }
        co_await wait::nextFrame();
    }
    co_await wait::nextFrame();
}

void UIManager::InstantiatePopUpTxt(const Vec3& pos, const std::string& txt) {
    if (!PopUp_txt || !canvas) return;
    GameObject& copy = gameObject().scene().instantiate(*PopUp_txt, &canvas->transform());
    copy.setActive(true);
    if (auto* label = copy.getComponentInChildren<UiLabel>(true)) label->text = txt;
    // A widget's place is layout output: the text follows its world point instead.
    if (auto* rect = copy.getComponent<RectTransform>()) {
        rect->followWorld = pos;
        Ref<RectTransform> r(rect);
        tween::value<float>([r] { return r && r->followWorld ? r->followWorld->y : 0.0f; },
                            [r](float y) {
                                if (r && r->followWorld) r->followWorld->y = y;
                            },
                            pos.y + 2.0f, 0.2f)
            .setTarget(*rect);
    }
    Ref<GameObject> self(&copy);
    tween::sequence().setDelay(0.2f).onComplete([self] { destroyLater(self); }).setTarget(copy);
}

}  // namespace rf
