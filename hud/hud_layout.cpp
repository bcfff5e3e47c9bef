#include "gems/pass_mark.h"
#include "hud/hud.h"
#include "hud/hud_sprites.h"
#include "hud/hud_style.h"
#include "hud/hud_templates.h"
#include "hud/hud_widgets.h"
#include "hud/loading_wait_bar.h"
#include "hud/save_notice_widget.h"
#include "platform/render/ui_camera.h"

namespace rf {

namespace {

using namespace hudStyle;

// Top left: the coin and the money. With the level bar it spans the 1080 units of the narrowest
// screen, a gap between them.
void addMoneyPanel(GameObject& root, UIManager& ui) {
    UiImage& panel = addPanel(root, "MoneyPanel", UiLayout::at({0, 1}, {40, -48}, {410, 136}),
                              kPanel, kPanelOutline, kPanelRadius);
    // Pivoted on its middle, which is its place in the world, where the flying coins land.
    const UiLayout icon{{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {16 + 56, 0}, {112, 112}};
    ui.MoneyIcon = &addIcon(panel.gameObject(), "MoneyCoin", icon, "hud_coin").gameObject();
    ui.MoneyCount_txt =
        &addText(panel.gameObject(), "MoneyCount", UiLayout::at({0, 0.5f}, {144, 0}, {250, 112}),
                 "0", 84, kText, TextAlign::Left);
}

// Top right: "Level n" over the start of the progress bar and "Level n+1" on a badge over its
// end, the bar the width of the panel under both, so the labels keep a size a phone can read.
void addLevelBar(GameObject& root, UIManager& ui) {
    UiImage& panel = addPanel(root, "LevelPanel", UiLayout::at({1, 1}, {-40, -48}, {560, 136}),
                              kPanel, kPanelOutline, kPanelRadius);
    GameObject& p = panel.gameObject();
    ui.Progress_player_lvl =
        &addText(p, "Progress_player_lvl", UiLayout::at({0, 1}, {24, -8}, {250, 72}), "Level 1",
                 kMinFont, kText, TextAlign::Left);
    UiSlider& slider = createSlider(
        p, "progress_slider", UiLayout::at({0.5f, 0}, {0, 18}, {512, 36}), kBarBack, kBarFill, 18);
    slider.gameObject().getComponent<UiImage>()->outlineWidth = 3;
    slider.gameObject().getComponent<UiImage>()->outlineColor = Color(1, 1, 1, 0.35f);
    ui.progress_slider = &slider;
    // The mark past which the level is passed and NEXT comes, over the fill.
    const Vec2 mark{kPassMarkShare, 0.5f};
    createImage(slider.gameObject(), "NextMark", {mark, mark, {0.5f, 0.5f}, {0, 0}, {8, 52}}, kGold,
                3);
    // The level to reach: a goal at the bar's end, in the bar's own dark, with no outline and no
    // button colour, so nobody takes it for something to press.
    UiImage& badge = addPanel(p, "NextLevelBadge", UiLayout::at({1, 1}, {-16, -8}, {236, 72}),
                              kBarBack, Color(0, 0, 0, 0), 22);
    badge.outlineWidth = 0;
    ui.Decor_player_Level = &addText(badge.gameObject(), "Decor_player_Level", UiLayout::fill(6),
                                     "Level 2", kMinFont, kGold);
}

// Under the level bar: the round button that hides and shows the wall, its caption on a dark
// plate under it, where the caption has the room to be read.
void addHideRocksButton(GameObject& root, UIManager& ui) {
    UiButton& button = createButton(
        root, "HideRocks_button", UiLayout::at({1, 1}, {-40, -204}, {150, 150}), kRocks,
        [&ui] { ui.HideRocks(); }, 75);
    UiImage& image = *button.gameObject().getComponent<UiImage>();
    image.outlineWidth = kOutline;
    image.outlineColor = kRocksOutline;
    addIcon(button.gameObject(), "Bricks", UiLayout::at({0.5f, 0.5f}, {0, 0}, {104, 104}),
            "hud_bricks");
    UiImage& plate =
        addPanel(button.gameObject(), "CaptionPlate", UiLayout::at({0.5f, 0}, {0, -74}, {204, 68}),
                 kPanel, kPanelOutline, 34);
    ui.HideRocks_caption =
        &addText(plate.gameObject(), "Caption", UiLayout::fill(4), "HIDE", kMinFont, kText);
    ui.HideRocks_button = &button.gameObject();
}

// The next-level button's middle: 1190 units up a portrait reference screen (1920 high), 600
// up a landscape one (1080 high), where it must stay under the hide button and over the upgrade
// panel. The anchor runs between the two, so taller or squarer screens follow along.
constexpr float kNextLevelAnchorY = (1190.0f - 600.0f) / (1920.0f - 1080.0f);
constexpr float kNextLevelOffsetY = 1190.0f - kNextLevelAnchorY * 1920.0f;

// Off the right edge until the level is passed, then slid in to 86 units from the edge.
void addNextLevelButton(GameObject& root, UIManager& ui) {
    const Vec2 anchor{1, kNextLevelAnchorY};
    GameObject& holder = createWidget(
        root, "NextLevelHolder", {anchor, anchor, {1, 0.5f}, {440, kNextLevelOffsetY}, {380, 160}});
    holder.setActive(false);
    UiButton& button = createButton(
        holder, "NextLevelButton", UiLayout::fill(), kNext, [&ui] { ui.LoadNextLevel(); }, 44);
    UiImage& image = *button.gameObject().getComponent<UiImage>();
    image.outlineWidth = kOutline + 1;
    image.outlineColor = kNextOutline;
    addText(button.gameObject(), "Text", UiLayout::at({0, 0.5f}, {34, 0}, {230, 110}), "NEXT", 76,
            kText, TextAlign::Left);
    addIcon(button.gameObject(), "Arrow", UiLayout::at({1, 0.5f}, {-26, 0}, {100, 100}),
            "hud_arrow");
    ui.NextLevelHolder = &holder;
    ui.NextLevelButton = &button.gameObject();
}

struct UpgradeCard {
    GameObject* button = nullptr;
    GameObject* textHolder = nullptr;
    UiLabel* level = nullptr;
    UiLabel* price = nullptr;
    UiLabel* gain = nullptr;
};

UpgradeCard addUpgradeCard(GameObject& panel, const char* name, float x, const char* title,
                           const char* icon, std::function<void()> onClick) {
    UiImage& card = addPanel(panel, name, UiLayout::at({0.5f, 0.5f}, {x, -36}, {470, 360}), kCard,
                             Color(1, 1, 1, 0.12f), 30);
    GameObject& c = card.gameObject();
    addIcon(c, "Icon", UiLayout::at({0, 1}, {14, -10}, {128, 128}), icon);
    addText(c, "Title", UiLayout::at({0, 1}, {160, -12}, {290, 64}), title, 60, kText,
            TextAlign::Left);
    UpgradeCard out;
    GameObject& holder = createWidget(c, "TextHolder", UiLayout::at({0, 1}, {160, -80}, {290, 60}));
    addText(holder, "Caption", UiLayout::at({0, 0.5f}, {0, 0}, {190, 60}), "LEVEL", kMinFont,
            kTextDim, TextAlign::Left);
    out.level = &addText(holder, "Level", UiLayout::at({0, 0.5f}, {196, 0}, {94, 60}), "0",
                         kMinFont, kGold, TextAlign::Left);
    out.textHolder = &holder;
    // What he has now beside what the next level gives, between the level and the button.
    out.gain = &addText(c, "Gain", UiLayout::at({0, 1}, {20, -146}, {430, 60}), "", kMinFont, kGold,
                        TextAlign::Left);
    // The button fills its slot, and so does the inactive copy that replaces it.
    GameObject& slot = createWidget(c, "ButtonSlot", UiLayout::at({0.5f, 0}, {0, 16}, {420, 124}));
    UiButton& button =
        createButton(slot, "Button", UiLayout::fill(), kBuy, std::move(onClick), kButtonRadius);
    UiImage& image = *button.gameObject().getComponent<UiImage>();
    image.outlineWidth = kOutline;
    image.outlineColor = kBuyOutline;
    addIcon(button.gameObject(), "Coin", UiLayout::at({0, 0.5f}, {26, 0}, {88, 88}), "hud_coin");
    out.price = &addText(button.gameObject(), "Price", UiLayout::at({0, 0.5f}, {124, 0}, {270, 96}),
                         "0", 68, kText, TextAlign::Left);
    out.button = &button.gameObject();
    return out;
}

// The tent's panel: hidden below the screen and slid up to -471 while the player stands there.
// Its y counts from where the middle of the 1920-high reference screen is, 960 units up from the
// bottom edge, on every screen: anchored to the bottom edge, its pivot lies so far under the
// panel that at -471 the panel's bottom rests just above the edge, and at -1000 its top is just
// under it, on a landscape screen (whose middle is lower) as on a taller phone (where the camera
// spends the extra height above the view, not under it).
// Only its buttons take touches: a drag that starts on the panel still walks the player out.
constexpr Vec2 kUpgradePanelSize{1000, 470};
constexpr float kPivotUnderBottom = 490;

void addUpgradePanel(GameObject& root, UIManager& ui) {
    const Vec2 bottom{0.5f, 0};
    const Vec2 pivot{0.5f, -kPivotUnderBottom / kUpgradePanelSize.y};
    UiImage& panel =
        addPanel(root, "UpgradePanel", {bottom, bottom, pivot, {0, -1000}, kUpgradePanelSize},
                 kPanel, kPanelOutline, 44);
    panel.gameObject().setActive(false);
    addText(panel.gameObject(), "Title", UiLayout::at({0.5f, 1}, {0, -14}, {600, 70}), "UPGRADES",
            54, kGold);
    const UpgradeCard tool = addUpgradeCard(panel.gameObject(), "ToolCard", -245, "TOOL",
                                            "hud_pickaxe", [&ui] { ui.UpgradeTool(); });
    const UpgradeCard tray = addUpgradeCard(panel.gameObject(), "TrayCard", 245, "TRAY", "hud_tray",
                                            [&ui] { ui.UpgradeTray(); });
    ui.UpgradePanel = &panel.gameObject();
    ui.UpgradeToolButton = tool.button;
    ui.tool_upgrd_txt_holder = tool.textHolder;
    ui.Tool_Upgrade_lvl = tool.level;
    ui.tool_upgrd_price_txt = tool.price;
    ui.UpgradeTrayButton = tray.button;
    ui.tray_upgrd_txt_holder = tray.textHolder;
    ui.Tray_Upgrade_lvl = tray.level;
    ui.tray_upgrd_price_txt = tray.price;
    ui.tool_gain_txt = tool.gain;
    ui.tray_gain_txt = tray.gain;
}

}  // namespace

UIManager& addHud(Scene& scene) {
    const HudSprites& sprites = hudSprites();
    UiCanvas& canvas = createCanvas(scene, "HudCanvas");
    canvas.camera = mainCameraForUi();
    GameObject& root = canvas.gameObject();
    auto& ui = scene.createObject("UIManager").addComponent<UIManager>();
    ui.canvas = &canvas;

    addMoneyPanel(root, ui);
    addLevelBar(root, ui);
    addHideRocksButton(root, ui);
    addNextLevelButton(root, ui);
    addUpgradePanel(root, ui);

    addSaveNotice(root);
    // On top of everything: the fade, then the loading screen that shows once it is black.
    UiImage& black = createImage(root, "BlackPanel", UiLayout::fill(), Color(0, 0, 0, 0));
    ui.BlackPanel = &black.gameObject();
    const LoadingScreen loading = addLoadingPanel(root);
    loading.panel->setActive(false);
    ui.LoadingPanel = loading.panel;
    ui.loading_slider = loading.slider;

    const HudTemplates templates = hudTemplates();
    ui.InactiveButton = templates.inactiveButton;
    ui.Sell_Pop_Up = templates.sellPopUp;
    ui.money_obj = templates.coin;
    ui.PopUp_txt = templates.popUpText;
    ui.Gem_Sell_Sprites = sprites.gems;
    return ui;
}

Color loadingScreenColour() {
    return kLoadingBack;
}

void addLoadingScreen(Scene& scene, StartSceneLoader& loader) {
    UiCanvas& canvas = createCanvas(scene, "LoadingCanvas");
    const LoadingScreen loading = addLoadingPanel(canvas.gameObject());
    // The game's first screen goes on from where the page's loader left the bar.
    if (auto* wait = loading.panel->getComponent<LoadingWaitBar>()) wait->from = firstLoaderStart();
    loader.LoadingPanel = loading.panel;
    loader.loading_slider = loading.slider;
    addSaveNotice(canvas.gameObject());
}

}  // namespace rf
