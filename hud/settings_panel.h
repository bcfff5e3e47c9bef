#pragma once
// The gear button on the HUD and the pause panel it opens: sound, music, vibration and reduced
// motion on or off, and resume. While the panel is open the game is paused; each switch applies
// at once and is written to the settings file. The panel's card is opaque and stands in the
// part of the safe area under the HUD's top bar, smaller where that part is too low for it (a
// landscape screen), so that no counter, hint or marker shows over or through it.
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_widgets.h"

namespace rf {

enum class SettingsSwitch { Sound, Music, Vibration, ReduceMotion };

class SettingsPanel : public ComponentImpl<SettingsPanel, Behaviour> {
public:
    struct Switch {
        Ref<UiImage> background;
        Ref<UiLabel> state;  // "ON" or "OFF"
    };

    Ref<GameObject> GearButton;
    Ref<GameObject> Panel;
    Switch SoundSwitch;
    Switch MusicSwitch;
    Switch VibrationSwitch;
    Switch ReduceMotionSwitch;
    // The card, a child of the panel laid out on Canvas, and the height at the top of the safe
    // area, in canvas units, that it leaves to the HUD's top bar.
    Ref<RectTransform> Card;
    Ref<UiCanvas> Canvas;
    float TopBarReserve = 224.0f;
    float EdgeMargin = 20.0f;
    Color OnColor = Color::hex(0x3cc75a);
    Color OffColor = Color::hex(0x7d8799);

    void start() override;
    void update() override;
    void onDestroy() override;
    bool runsWhilePaused() const override { return true; }
    void visitRefs(RefVisitor& v) override;

    void Open();
    void Resume();
    void Toggle(SettingsSwitch which);
    bool IsOpen() const { return open_; }

private:
    void show(const Switch& s, bool on);
    void refresh();
    void fitCard();
    bool open_ = false;
};

}  // namespace rf
