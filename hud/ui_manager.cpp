#include "hud/ui_manager.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "hud/anchored_tweens.h"
#include "platform/core/scene.h"
#include "platform/tween/tweens.h"
#include "sounds/game_sounds.h"
#include "wall/enviorment_manager.h"

namespace rf {

namespace {

constexpr float kPanelInY = -471.0f;
constexpr float kPanelOutY = -1000.0f;
constexpr float kPanelSlideSeconds = 0.3f;
constexpr float kNextLevelSlideSeconds = 0.3f;
constexpr float kProgressSeconds = 0.2f;
constexpr float kShakeSeconds = 0.4f;
constexpr float kShakeWidth = 22.0f;  // canvas units
constexpr float kShakeTurns = 4.0f;
constexpr float kMoneyRollSeconds = 0.6f;

// What an upgrade gives now beside what its next level gives, or that there is no next.
std::string gainText(std::optional<std::int32_t> next, std::optional<std::int32_t> now, bool max,
                     const char* what) {
    if (max) return now ? fmt::format("{} {} MAX", what, *now) : std::string("MAX");
    if (!now || !next) return std::string();
    return fmt::format("{} {} \u2192 {}", what, *now, *next);
}

void setText(const Ref<UiLabel>& label, std::string text) {
    if (label) label->text = std::move(text);
}

RectTransform* rectOf(const Ref<GameObject>& object) {
    return object ? object->getComponent<RectTransform>() : nullptr;
}

// The first label below the object, the object itself left out.
UiLabel* firstChildLabel(GameObject& object) {
    for (Transform* child : object.transform().children())
        if (auto* label = child->gameObject().getComponentInChildren<UiLabel>(true)) return label;
    return nullptr;
}

// A punch of the scale that leaves the object at exactly its normal size.
void punchToUnitScale(GameObject& object, const Vec3& punch) {
    Ref<Transform> t(&object.transform());
    tween::punchScale(object.transform(), punch, 0.2f, 10, 1.0f).onComplete([t] {
        if (t) t->setLocalScale(Vec3(1.0f));
    });
}

}  // namespace

void UIManager::awake() {
    instance = this;
}

void UIManager::start() {
    setText(Tool_Upgrade_lvl, fmt::format("{}", economy->ToolLevel()));
    setText(Tray_Upgrade_lvl, fmt::format("{}", economy->TrayLevel()));
    setGainTexts();
}

void UIManager::onDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void UIManager::visitRefs(RefVisitor& v) {
    v(MoneyCount_txt);
    v(Tool_Upgrade_lvl);
    v(Tray_Upgrade_lvl);
    v(Progress_player_lvl);
    v(Decor_player_Level);
    v(tool_upgrd_price_txt);
    v(tray_upgrd_price_txt);
    v(tool_upgrd_txt_holder);
    v(tray_upgrd_txt_holder);
    v(PopUp_txt);
    v(canvas);
    v(UpgradeToolButton);
    v(UpgradePanel);
    v(NextLevelButton);
    v(NextLevelHolder);
    v(HideRocks_button);
    v(UpgradeTrayButton);
    v(InactiveButton);
    v(progress_slider);
    v(loading_slider);
    v(LoadingPanel);
    v(BlackPanel);
    v(Sell_Pop_Up);
    v(money_obj);
    v(MoneyIcon);
    v(HideRocks_caption);
    v(tool_gain_txt);
    v(tray_gain_txt);
    v(lastPopUp_);
    v(inactive_tray_upgrd);
    v(inactive_tool_upgrd);
}

void UIManager::UpdateMoneyText(const std::string& mny_str) {
    long long target = 0;
    const char* end = mny_str.data() + mny_str.size();
    const bool number = std::from_chars(mny_str.data(), end, target).ptr == end && !mny_str.empty();
    moneyRoll_.kill(false);
    // The first amount (what the level starts with) and a text that is no number show at once.
    if (!MoneyCount_txt || !number || !moneyShown_ || double(target) == *moneyShown_) {
        setText(MoneyCount_txt, mny_str);
        moneyShown_ = number ? std::optional<double>(double(target)) : std::nullopt;
        return;
    }
    // A new amount rolls up (or down) from the one on show, so a sale or a purchase is seen
    // adding up; it ends on the exact text.
    Ref<UIManager> self(this);
    Ref<UiLabel> label = MoneyCount_txt;
    const double from = *moneyShown_;
    moneyRoll_ = tween::value<float>(0.0f, 1.0f, kMoneyRollSeconds,
                                     [self, label, from, target](float t) {
                                         if (!self || !label) return;
                                         const double at = from + (double(target) - from) * t;
                                         self->moneyShown_ = at;
                                         label->text = fmt::format("{}", std::llround(at));
                                     })
                     .setEase(Ease::OutQuad)
                     .setTarget(*this)
                     .onComplete([self, label, mny_str, target] {
                         if (self) self->moneyShown_ = double(target);
                         if (label) label->text = mny_str;
                     });
}

void UIManager::SetMoneyText(std::int32_t money) {
    UpdateMoneyText(fmt::format("{}", money));
}

void UIManager::SetToolPriceText(std::int32_t price) {
    SetToolUpgradePriceText(fmt::format("{}", price));
}

void UIManager::SetTrayPriceText(std::int32_t price) {
    SetTrayUpgradePriceText(fmt::format("{}", price));
}

void UIManager::SetLevelTexts(std::int32_t level) {
    setText(Decor_player_Level, fmt::format("Level {}", level + 1));
    setText(Progress_player_lvl, fmt::format("Level {}", level));
}

void UIManager::SetToolUpgradePriceText(const std::string& textPrice) {
    setText(tool_upgrd_price_txt, textPrice);
}

void UIManager::SetTrayUpgradePriceText(const std::string& textPrice) {
    setText(tray_upgrd_price_txt, textPrice);
}

void UIManager::SetUpgradePanelActiveStatus(bool status) {
    RectTransform* rect = rectOf(UpgradePanel);
    if (!rect) return;
    // A slide still running in the other direction would finish later and undo this one (a
    // close completing after a quick re-open would switch the open panel off).
    tween::killAll(*rect);
    if (status) {
        UpgradePanel->setActive(true);
        hud::moveAnchoredY(*rect, kPanelInY, kPanelSlideSeconds);
        return;
    }
    Ref<GameObject> panel = UpgradePanel;
    hud::moveAnchoredY(*rect, kPanelOutY, kPanelSlideSeconds).onComplete([panel] {
        if (panel) panel->setActive(false);
    });
}

void UIManager::SetNextLevelButtonActiveStatus(bool status) {
    RectTransform* rect = rectOf(NextLevelHolder);
    if (!rect || NextLevelHolder->activeSelf() == status) return;
    NextLevelHolder->setActive(status);
    hud::moveAnchoredX(*rect, kNextLevelHolderX, kNextLevelSlideSeconds).setEase(Ease::OutBack);
}

void UIManager::setUpgradeButtonActive(Ref<GameObject>& button, Ref<GameObject>& inactiveCopy,
                                       bool status, const std::string& txt, std::int32_t price) {
    if (!button) return;
    if (status) {
        button->setActive(true);
        if (inactiveCopy) inactiveCopy->setActive(false);
        return;
    }
    button->setActive(false);
    if (inactiveCopy) {
        inactiveCopy->setActive(true);
    } else {
        if (!InactiveButton) return;
        GameObject& copy =
            gameObject().scene().instantiate(*InactiveButton, button->transform().parent());
        copy.setActive(true);
        copy.transform().setLocalPosition(Vec3(0.0f));
        inactiveCopy = &copy;
        if (auto* tap = copy.getComponent<UiButton>()) {
            Ref<UIManager> self(this);
            Ref<GameObject> refused = inactiveCopy;
            tap->onClick = [self, refused] {
                if (self) self->refuseUpgrade(refused);
            };
        }
    }
    if (UiLabel* label = firstChildLabel(*inactiveCopy))
        label->text = txt.empty() ? fmt::format("{}", price) : txt;
}

void UIManager::SetToolUpgradeButtonAcitve(bool status, const std::string& txt) {
    setUpgradeButtonActive(UpgradeToolButton, inactive_tool_upgrd, status, txt,
                           status ? 0 : economy->GetToolUpgradePrice());
}

void UIManager::SetTrayUpgradeButtonAcitve(bool status, const std::string& txt) {
    setUpgradeButtonActive(UpgradeTrayButton, inactive_tray_upgrd, status, txt,
                           status ? 0 : economy->GetTrayUpgradePrice());
}

void UIManager::CheckUpgradePrices() {
    const std::int32_t money = economy->Money();
    SetToolUpgradeButtonAcitve(money >= economy->GetToolUpgradePrice(), "");
    SetTrayUpgradeButtonAcitve(money >= economy->GetTrayUpgradePrice(), "");
    if (economy->isToolMaxLevel()) SetToolUpgradeButtonAcitve(false, "MAX");
    if (economy->isTrayMaxLevel()) SetTrayUpgradeButtonAcitve(false, "MAX");
    setGainTexts();
}

void UIManager::setGainTexts() {
    const std::int32_t tool = economy->ToolLevel();
    const std::int32_t tray = economy->TrayLevel();
    setText(tool_gain_txt, gainText(economy->ToolPowerAt(tool + 1), economy->ToolPowerAt(tool),
                                    economy->isToolMaxLevel(), "POWER"));
    setText(tray_gain_txt,
            gainText(economy->TrayCapacityAt(tray + 1), economy->TrayCapacityAt(tray),
                     economy->isTrayMaxLevel(), "GEMS"));
}

void UIManager::refuseUpgrade(const Ref<GameObject>& inactiveCopy) {
    RectTransform* rect = rectOf(inactiveCopy);
    if (!rect) return;
    const bool max = (inactiveCopy == inactive_tool_upgrd && economy->isToolMaxLevel()) ||
                     (inactiveCopy == inactive_tray_upgrd && economy->isTrayMaxLevel());
    if (max) return;
    sounds::playSound(sounds::GameSound::PurchaseRefused);
    // A shake still running ends where it started first, so quick taps cannot walk the button.
    refusalShake_.kill(true);
    Ref<RectTransform> r(rect);
    const float restX = rect->anchoredPosition.x;
    refusalShake_ = tween::value<float>(0.0f, 1.0f, kShakeSeconds,
                                        [r, restX](float t) {
                                            if (!r) return;
                                            const float swing =
                                                std::sin(t * kShakeTurns * 6.2831853f) * (1.0f - t);
                                            r->anchoredPosition.x = restX + kShakeWidth * swing;
                                        })
                        .setTarget(*rect)
                        .onComplete([r, restX] {
                            if (r) r->anchoredPosition.x = restX;
                        });
}

void UIManager::UpdateProgress(float progress_value) {
    if (!progress_slider) return;
    Ref<UiSlider> slider = progress_slider;
    tween::value<float>([slider] { return slider ? slider->value() : 0.0f; },
                        [slider](float v) {
                            if (slider) slider->setValue(v);
                        },
                        progress_value, kProgressSeconds)
        .setTarget(*progress_slider);
}

void UIManager::pressUpgradeButton(GameObject& button, Tween& bounce, GameObject* textHolder) {
    if (auto* rect = button.getComponent<RectTransform>()) {
        // A bounce still running ends at its resting height first, so quick taps cannot walk
        // the button down the panel.
        bounce.kill(true);
        bounce = hud::moveAnchoredY(*rect, rect->anchoredPosition.y - 8.0f, 0.06f)
                     .setLoops(2, LoopType::Yoyo);
    }
    punchToUnitScale(button, Vec3(0.2f));
    if (textHolder) punchToUnitScale(*textHolder, Vec3(0.2f));
}

namespace {

// A press that buys nothing short of the top level is a refusal: the money did not suffice.
void playPurchaseSound(bool bought, bool atMaxLevel) {
    if (bought)
        sounds::playSound(sounds::GameSound::UpgradeBought);
    else if (!atMaxLevel)
        sounds::playSound(sounds::GameSound::PurchaseRefused);
}

}  // namespace

void UIManager::UpgradeTool() {
    if (UpgradeToolButton)
        pressUpgradeButton(*UpgradeToolButton, toolBounce_, tool_upgrd_txt_holder.get());
    const std::int32_t before = economy->ToolLevel();
    economy->UpgradeTool();
    playPurchaseSound(economy->ToolLevel() > before, economy->isToolMaxLevel());
    setText(Tool_Upgrade_lvl, fmt::format("{}", economy->ToolLevel()));
    CheckUpgradePrices();
}

void UIManager::UpgradeTray() {
    if (UpgradeTrayButton)
        pressUpgradeButton(*UpgradeTrayButton, trayBounce_, tray_upgrd_txt_holder.get());
    const std::int32_t before = economy->TrayLevel();
    economy->UpgradeTray();
    playPurchaseSound(economy->TrayLevel() > before, economy->isTrayMaxLevel());
    setText(Tray_Upgrade_lvl, fmt::format("{}", economy->TrayLevel()));
    CheckUpgradePrices();
}

void UIManager::HideRocks() {
    if (HideRocks_button) {
        // A punch ends where it started, so one still running is finished first.
        hideRocksPunch_.kill(true);
        hideRocksPunch_ = tween::punchScale(HideRocks_button->transform(), Vec3(0.1f, 0.1f, 0.0f),
                                            0.2f, 10, 1.0f);
    }
    EnviormentManager* wall = EnviormentManager::instance;
    if (!wall) return;
    wall->SetRockHolderStatus();
    // The caption says what the next tap does: bring the rocks back, or hide them again.
    const GameObject* rocks = wall->Holder.get();
    setText(HideRocks_caption, rocks && !rocks->activeSelf() ? "SHOW" : "HIDE");
}

}  // namespace rf
