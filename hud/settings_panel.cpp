#include "hud/settings_panel.h"

#include <algorithm>

#include "hud/game_settings.h"
#include "platform/core/engine.h"

namespace rf {

void SettingsPanel::start() {
    if (GameObject* panel = Panel.get()) panel->setActive(false);
    refresh();
}

void SettingsPanel::update() {
    // The screen may turn while the game is paused.
    if (open_) fitCard();
}

void SettingsPanel::fitCard() {
    RectTransform* card = Card.get();
    const UiCanvas* canvas = Canvas.get();
    if (!card || !canvas) return;
    const UiRect safe = canvas->safeRect();
    const float room = safe.h - TopBarReserve - EdgeMargin;
    const float scale = std::clamp(
        std::min(room / card->sizeDelta.y, (safe.w - 2 * EdgeMargin) / card->sizeDelta.x), 0.1f,
        1.0f);
    card->transform().setLocalScale(Vec3(scale, scale, 1.0f));
    // Its middle is the middle of what the top bar leaves.
    card->anchoredPosition = Vec2(0.0f, (EdgeMargin - TopBarReserve) * 0.5f);
}

void SettingsPanel::onDestroy() {
    // A scene that goes while its panel is open must not leave the next one paused.
    if (open_) Engine::get().setGamePaused(false);
}

void SettingsPanel::visitRefs(RefVisitor& v) {
    v(GearButton);
    v(Panel);
    v(Card);
    v(Canvas);
    for (Switch* s : {&SoundSwitch, &MusicSwitch, &VibrationSwitch, &ReduceMotionSwitch}) {
        v(s->background);
        v(s->state);
    }
}

void SettingsPanel::Open() {
    // During a level change the scene is about to go; a pause then would hold the load.
    if (open_ || Engine::get().loading()) return;
    open_ = true;
    refresh();
    fitCard();
    if (GameObject* panel = Panel.get()) panel->setActive(true);
    Engine::get().setGamePaused(true);
}

void SettingsPanel::Resume() {
    if (!open_) return;
    open_ = false;
    if (GameObject* panel = Panel.get()) panel->setActive(false);
    Engine::get().setGamePaused(false);
}

void SettingsPanel::Toggle(SettingsSwitch which) {
    GameSettings& s = gameSettings();
    bool& flag = which == SettingsSwitch::Sound          ? s.sound
                 : which == SettingsSwitch::Music        ? s.music
                 : which == SettingsSwitch::ReduceMotion ? s.reduceMotion
                                                         : s.vibration;
    flag = !flag;
    applySettings(s);
    saveGameSettings();
    refresh();
}

void SettingsPanel::show(const Switch& s, bool on) {
    if (UiImage* image = s.background.get()) image->color = on ? OnColor : OffColor;
    if (UiLabel* label = s.state.get()) label->text = on ? "ON" : "OFF";
}

void SettingsPanel::refresh() {
    const GameSettings& s = gameSettings();
    show(SoundSwitch, s.sound);
    show(MusicSwitch, s.music);
    show(VibrationSwitch, s.vibration);
    show(ReduceMotionSwitch, s.reduceMotion);
}

}  // namespace rf
