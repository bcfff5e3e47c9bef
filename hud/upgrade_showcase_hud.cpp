#include "hud/upgrade_showcase_hud.h"

#include "hud/hud_style.h"
#include "hud/hud_widgets.h"
#include "platform/core/engine.h"
#include "platform/render/particle_system.h"

namespace rf {

namespace {

using namespace hudStyle;

// A little wider than a card, as tall as the title, a model and the figure need.
constexpr Vec2 kStageSize{540, 560};

RectTransform* cardOf(const UIManager& hud, const char* name) {
    GameObject* panel = hud.UpgradePanel.get();
    if (!panel) return nullptr;
    for (Transform* child : panel->transform().children())
        if (child->gameObject().name() == name)
            return child->gameObject().getComponent<RectTransform>();
    return nullptr;
}

// Small and slow: they burst from the model at a stage's distance from the lens.
GameObject& sparkles(Scene& templates) {
    if (GameObject* existing = templates.find("showcase_sparkles")) return *existing;
    GameObject& o = templates.createObject("showcase_sparkles");
    ParticleSystem& p = o.addComponent<ParticleSystem>();
    p.playOnAwake = true;
    p.duration = 0.2f;
    p.bursts = {ParticleBurst{0.0f, 18}};
    p.startLifetime = Vec2(0.35f, 0.7f);
    p.startSpeed = Vec2(0.3f, 0.8f);
    p.startSize = Vec2(0.05f, 0.1f);
    p.shape = ParticleShape::Sphere;
    p.shapeRadius = 0.1f;
    p.gravity = 0.0f;
    p.drag = 1.5f;
    p.sprite = textures::sparkle();
    p.startColor = Color(1.0f, 0.9f, 0.45f);
    p.destroyOnFinish = true;
    return o;
}

}  // namespace

UpgradeShowcase& addUpgradeShowcase(Scene& scene, UIManager& hud, const ShowcaseModels& models,
                                    const MomentParts& moments) {
    UpgradeShowcase& showcase =
        scene.createObject("UpgradeShowcase").addComponent<UpgradeShowcase>();
    UiCanvas* canvas = hud.canvas.get();
    showcase.Canvas = canvas;
    showcase.UpgradePanel =
        hud.UpgradePanel ? hud.UpgradePanel->getComponent<RectTransform>() : nullptr;
    showcase.ToolCard = cardOf(hud, "ToolCard");
    showcase.TrayCard = cardOf(hud, "TrayCard");
    for (GameObject* tool : models.tools) showcase.ToolModels.push_back(tool);
    showcase.TrayModel = models.tray;
    showcase.Sparkles = &sparkles(Engine::get().templates());
    const Ref<UpgradeShowcase> shown = &showcase;
    std::function<bool()>* aways[] = {moments.placeHints ? &moments.placeHints->Away : nullptr,
                                      moments.dragHint ? &moments.dragHint->Away : nullptr};
    for (std::function<bool()>* away : aways) {
        if (!away) continue;
        *away = [before = *away, shown] {
            return (before && before()) || (shown && shown->showing());
        };
    }
    if (!canvas) return showcase;
    // Clear itself, so the model shows through between its bands; a tap anywhere on it ends it.
    UiButton& stage =
        createButton(canvas->gameObject(), "UpgradeShowcase",
                     UiLayout::at({0, 0}, {0, 0}, kStageSize), Color(0, 0, 0, 0), {}, 0);
    GameObject& s = stage.gameObject();
    // Under the level change's fade and loading screen, which end a level over everything.
    if (GameObject* black = hud.BlackPanel.get())
        s.transform().setSiblingIndex(black->transform().siblingIndex());
    UiImage& ribbon = addPanel(s, "TitlePlate", UiLayout::at({0.5f, 1}, {0, 0}, {540, 96}), kNext,
                               kNextOutline, 40);
    ribbon.outlineWidth = kOutline;
    UiLabel& title = addText(ribbon.gameObject(), "Title", UiLayout::fill(8), "", 56, kText);
    title.shrinkToFit = true;
    title.shadow = true;
    UiImage& plate = addPanel(s, "FigurePlate", UiLayout::at({0.5f, 0}, {0, 0}, {540, 104}), kPanel,
                              kPanelOutline, 40);
    // Its margin leaves room for the jump the figure gives as it lands.
    UiLabel& figure = addText(plate.gameObject(), "Figure", UiLayout::fill(30), "", 56, kGold);
    figure.shrinkToFit = true;
    showcase.Stage = &s;
    showcase.Title = &title;
    showcase.Figure = &figure;
    s.setActive(false);
    return showcase;
}

}  // namespace rf
