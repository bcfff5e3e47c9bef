#include "hud/settings_hud.h"

#include <string_view>

#include "hud/extra_sprites.h"
#include "hud/hud_style.h"
#include "hud/hud_widgets.h"

namespace rf {

namespace {

using namespace hudStyle;

SettingsPanel::Switch addSwitchRow(GameObject& card, const char* name, float y, const char* title,
                                   SettingsPanel& settings, SettingsSwitch which) {
    GameObject& row = createWidget(card, name, UiLayout::at({0.5f, 1}, {0, y}, {640, 150}));
    UiLabel& caption = addText(row, "Title", UiLayout::at({0, 0.5f}, {0, 0}, {380, 100}), title, 64,
                               kText, TextAlign::Left);
    caption.shrinkToFit = true;
    // A title of two lines keeps the size a phone reads: shrunk to one line's width it would not.
    if (std::string_view(title).find('\n') != std::string_view::npos) {
        caption.fontSize = kMinFont;
        caption.lineSpacing = 1.05f;
    }
    UiButton& button = createButton(
        row, "Switch", UiLayout::at({1, 0.5f}, {0, 0}, {240, 110}), kBuy,
        [&settings, which] { settings.Toggle(which); }, 60);
    UiImage& image = *button.gameObject().getComponent<UiImage>();
    image.outlineWidth = kOutline;
    image.outlineColor = Color(0, 0, 0, 0.25f);
    SettingsPanel::Switch out;
    out.background = &image;
    out.state = &addText(button.gameObject(), "State", UiLayout::fill(8), "ON", 60, kText);
    return out;
}

}  // namespace

SettingsPanel& addSettingsHud(Scene& scene) {
    registerExtraSprites();
    UiCanvas& canvas = createCanvas(scene, "SettingsCanvas");
    canvas.sortOrder = 5;
    canvas.updatesWhilePaused = true;
    GameObject& root = canvas.gameObject();
    auto& settings = scene.createObject("SettingsPanel").addComponent<SettingsPanel>();
    settings.OnColor = kBuy;
    settings.OffColor = kInactive;

    // Top left, under the money counter, on a canvas under the HUD's: the HUD's fade and loading
    // screen cover it.
    UiCanvas& gearCanvas = createCanvas(scene, "GearCanvas");
    gearCanvas.sortOrder = -1;
    UiButton& gear = createButton(
        gearCanvas.gameObject(), "GearButton", UiLayout::at({0, 1}, {40, -214}, {150, 150}), kPanel,
        [&settings] { settings.Open(); }, 75);
    UiImage& gearImage = *gear.gameObject().getComponent<UiImage>();
    gearImage.outlineWidth = kOutline;
    gearImage.outlineColor = kPanelOutline;
    addIcon(gear.gameObject(), "Gear", UiLayout::at({0.5f, 0.5f}, {0, 0}, {100, 100}), "hud_gear");
    settings.GearButton = &gear.gameObject();

    // The dim layer takes every touch that misses the card, so nothing under it reacts.
    UiImage& dim = createImage(root, "SettingsBackdrop", UiLayout::fill(), Color(0, 0, 0, 0.55f));
    dim.raycastTarget = true;
    GameObject& panel = dim.gameObject();
    // Opaque: nothing of the game shows through it.
    UiImage& card = addPanel(panel, "Card", UiLayout::at({0.5f, 0.5f}, {0, 0}, {800, 900}),
                             Color(kPanel.r, kPanel.g, kPanel.b, 1.0f), kPanelOutline, 48);
    card.raycastTarget = true;
    GameObject& c = card.gameObject();
    // Rows 130 apart, so the card stands in a landscape screen's room at nearly its full size and
    // its texts keep a size a phone reads.
    addText(c, "Title", UiLayout::at({0.5f, 1}, {0, -30}, {700, 110}), "PAUSED", 92, kGold);
    settings.SoundSwitch =
        addSwitchRow(c, "SoundRow", -150, "SOUND", settings, SettingsSwitch::Sound);
    settings.MusicSwitch =
        addSwitchRow(c, "MusicRow", -280, "MUSIC", settings, SettingsSwitch::Music);
    settings.VibrationSwitch =
        addSwitchRow(c, "VibrationRow", -410, "VIBRATION", settings, SettingsSwitch::Vibration);
    settings.ReduceMotionSwitch = addSwitchRow(c, "ReduceMotionRow", -540, "REDUCE\nMOTION",
                                               settings, SettingsSwitch::ReduceMotion);
    UiButton& resume = createButton(
        c, "ResumeButton", UiLayout::at({0.5f, 0}, {0, 36}, {560, 150}), kNext,
        [&settings] { settings.Resume(); }, 44);
    UiImage& resumeImage = *resume.gameObject().getComponent<UiImage>();
    resumeImage.outlineWidth = kOutline + 1;
    resumeImage.outlineColor = kNextOutline;
    addText(resume.gameObject(), "Text", UiLayout::fill(10), "RESUME", 76, kText);
    settings.Panel = &panel;
    settings.Card = card.gameObject().getComponent<RectTransform>();
    settings.Canvas = &canvas;
    return settings;
}

}  // namespace rf
