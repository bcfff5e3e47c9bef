#pragma once
// The gear button on the HUD and the pause panel it opens: sound, music and vibration on or
// off, and resume. While the panel is open the game is paused; each switch applies at once and
// is written to the settings file.
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_widgets.h"

namespace rf {

enum class SettingsSwitch { Sound, Music, Vibration };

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
    Color OnColor = Color::hex(0x3cc75a);
    Color OffColor = Color::hex(0x7d8799);

    void start() override;
    void onDestroy() override;
    void visitRefs(RefVisitor& v) override;

    void Open();
    void Resume();
    void Toggle(SettingsSwitch which);
    bool IsOpen() const { return open_; }

private:
    void show(const Switch& s, bool on);
    void refresh();
    bool open_ = false;
};

}  // namespace rf
