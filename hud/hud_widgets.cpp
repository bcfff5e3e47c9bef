#include "hud/hud_widgets.h"

#include "hud/hud_sprites.h"
#include "hud/hud_style.h"
#include "hud/loading_wait_bar.h"

namespace rf {

using namespace hudStyle;

UiImage& addPanel(GameObject& parent, std::string name, const UiLayout& layout, Color fill,
                  Color outline, float cornerRadius) {
    UiImage& image = createImage(parent, std::move(name), layout, fill, cornerRadius);
    image.outlineWidth = kOutline;
    image.outlineColor = outline;
    return image;
}

UiLabel& addText(GameObject& parent, std::string name, const UiLayout& layout, std::string text,
                 float fontSize, Color color, TextAlign align) {
    UiLabel& label =
        createLabel(parent, std::move(name), layout, std::move(text), fontSize, color, align);
    label.shadow = true;
    label.shadowColor = kShadow;
    label.shrinkToFit = true;
    return label;
}

UiImage& addIcon(GameObject& parent, std::string name, const UiLayout& layout,
                 const std::string& sprite) {
    hudSprites();  // the names exist once the sprites are painted
    UiImage& image = createImage(parent, std::move(name), layout, Color::white());
    image.sprite = sprite;
    return image;
}

namespace {
// The bar's middle: 496 units up a portrait reference screen (1920 high), 200 up a landscape one
// (1080 high), where a quarter of the height would crowd the caption against the band. The
// anchor runs between the two, so taller or squarer screens follow along.
constexpr float kBarAnchorY = (496.0f - 200.0f) / (1920.0f - 1080.0f);
constexpr float kBarOffsetY = 496.0f - kBarAnchorY * 1920.0f;
constexpr float kCaptionOverBar = 94;

// Pivoted on its middle, `offset` over the bar's.
UiLayout underBand(float offset, Vec2 size) {
    const Vec2 anchor{0.5f, kBarAnchorY};
    return {anchor, anchor, {0.5f, 0.5f}, {0, kBarOffsetY + offset}, size};
}
}  // namespace

LoadingScreen addLoadingPanel(GameObject& parent) {
    UiImage& back = createImage(parent, "LoadingPanel", UiLayout::fill(), kLoadingBack);
    back.raycastTarget = true;  // nothing under the loading screen takes the finger
    GameObject& panel = back.gameObject();
    // A lighter band across the middle, behind the title.
    createImage(panel, "Band", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 160}, {0, 520}},
                Color(1, 1, 1, 0.08f));
    addText(panel, "Title", UiLayout::at({0.5f, 0.5f}, {0, 300}, {1000, 220}), "ROCKFACE", 190,
            kGold);
    addText(panel, "Subtitle", UiLayout::at({0.5f, 0.5f}, {0, 150}, {900, 90}),
            "dig - collect - upgrade", 56, kText);
    for (int i = 0; i < 7; ++i)
        addIcon(panel, "Gem", UiLayout::at({0.5f, 0.5f}, {(i - 3) * 120.0f, -40}, {110, 110}),
                "hud_gem_" + std::to_string(i));
    addText(panel, "Caption", underBand(kCaptionOverBar, {800, 80}), "Loading...", 54, kText);
    // One bar from the screen's first frame to the level's: the wait fills it, then the load.
    UiSlider& slider =
        createSlider(panel, "LoadingSlider", underBand(0, {760, 64}), kBarBack, kGold, 32);
    slider.gameObject().getComponent<UiImage>()->outlineWidth = kOutline;
    slider.gameObject().getComponent<UiImage>()->outlineColor = Color(1, 1, 1, 0.6f);
    panel.addComponent<LoadingWaitBar>().bar = &slider;
    return {&panel, &slider};
}

}  // namespace rf
