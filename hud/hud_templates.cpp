#include "hud/hud_templates.h"

#include "hud/hud_sprites.h"
#include "hud/hud_style.h"
#include "hud/hud_widgets.h"
#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"

namespace rf {

namespace {

using namespace hudStyle;

GameObject& makeInactiveButton(Scene& templates) {
    GameObject& root = templates.createObject("InactiveButton");
    // It fills the slot of the button it stands in for.
    root.addComponent<RectTransform>().stretch();
    UiImage& image = root.addComponent<UiImage>();
    image.color = kInactive;
    image.cornerRadius = kButtonRadius;
    image.outlineWidth = kOutline;
    image.outlineColor = kInactiveOutline;
    // Taps on it are the UI's, so a miss on the panel never moves the character; the HUD makes
    // them shake the button, since the money does not reach.
    image.raycastTarget = true;
    root.addComponent<UiButton>().pressedTint = Color(0.9f, 0.9f, 0.9f, 1);
    addText(root, "Price", UiLayout::fill(12), "", 64, Color(1, 1, 1, 0.92f));
    return root;
}

GameObject& makeSellPopUp(Scene& templates) {
    const HudSprites& sprites = hudSprites();
    GameObject& root = templates.createObject("Sell_Pop_Up");
    GameObject& icon = templates.createObject("Icon", &root.transform());
    icon.transform().setLocalPosition(Vec3(-0.3f, 0, 0));
    auto& sprite = icon.addComponent<SpriteRenderer>();
    sprite.sprite = sprites.gems[0];
    sprite.size = {0.46f, 0.46f};
    sprite.sortingOrder = 10;
    GameObject& price = templates.createObject("Price", &root.transform());
    // The price starts right of the gem, however many digits it has.
    price.transform().setLocalPosition(Vec3(-0.03f, 0, 0));
    auto& text = price.addComponent<WorldText>();
    text.fontSize = 0.42f;
    text.align = TextAlign::Left;
    text.color = kGold;
    text.outlineColor = Color(0.25f, 0.12f, 0.0f, 0.9f);
    text.outlineWidth = 0.3f;
    return root;
}

GameObject& makeCoin(Scene& templates) {
    GameObject& root = templates.createObject("Coin");
    auto& sprite = root.addComponent<SpriteRenderer>();
    sprite.sprite = hudSprites().coin;
    sprite.size = {1.2f, 1.2f};
    sprite.sortingOrder = 20;
    return root;
}

GameObject& makePopUpText(Scene& templates) {
    GameObject& root = templates.createObject("PopUpText");
    auto& rect = root.addComponent<RectTransform>();
    rect.sizeDelta = {600, 110};
    auto& label = root.addComponent<UiLabel>();
    label.fontSize = 64;
    label.color = kGold;
    label.shadow = true;
    label.shadowColor = kShadow;
    return root;
}

}  // namespace

HudTemplates hudTemplates() {
    // The template scene lives as long as the engine; the templates are made again only after
    // it has been cleared.
    static Ref<GameObject> inactive, popUp, coin, text;
    Scene& templates = Engine::get().templates();
    if (!inactive) inactive = &makeInactiveButton(templates);
    if (!popUp) popUp = &makeSellPopUp(templates);
    if (!coin) coin = &makeCoin(templates);
    if (!text) text = &makePopUpText(templates);
    return {inactive.get(), popUp.get(), coin.get(), text.get()};
}

}  // namespace rf
