#pragma once
// The moment an upgrade is bought: over the card that bought it, the new tool or tray turns in
// a glow, under a title, and its figure counts from what it was to what it is now ("POWER
// 2 -> 3"), a sparkle where it lands. It lasts under two seconds and a tap on it ends it at
// once; it takes no touch outside itself, so the other card and the walk stay the player's. It
// stands between the upgrade panel and the HUD's widgets at the top, whole on the screen, and the
// camera keeps the miner beside it, where his new tool is seen in his hand. With reduced motion
// the model stands still, the figure shows its end at once and the view does not move for it.
#include <optional>
#include <vector>

#include "camera/screen_box.h"
#include "hud/hud_links.h"
#include "hud/upgrade_figures.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_widgets.h"

namespace rf {

class Camera;

class UpgradeShowcase : public ComponentImpl<UpgradeShowcase, Behaviour> {
public:
    // Set in the scene. The stage is a top widget of the HUD's canvas: a button the size of the
    // showing, with the title at its top and the figure at its foot; the model turns between.
    Ref<UiCanvas> Canvas;
    Ref<GameObject> Stage;
    Ref<UiLabel> Title;
    Ref<UiLabel> Figure;
    Ref<RectTransform> UpgradePanel;
    Ref<RectTransform> ToolCard;
    Ref<RectTransform> TrayCard;
    // Templates: the three tool models by model, the tray (its first two children are its
    // sides, which widen), and the sparkles where the figure lands.
    std::vector<Ref<GameObject>> ToolModels;
    Ref<GameObject> TrayModel;
    Ref<GameObject> Sparkles;
    float TraySideStep = 0.3f;  // how far each side moves out per widening, the tray's units

    IHudEconomy* economy = &gameHudLinks();

    float Seconds = 1.8f;
    float PopSeconds = 0.25f;
    float CountFrom = 0.25f;  // the figure counts between these two moments
    float CountTo = 0.85f;
    float OutSeconds = 0.25f;
    // The model's distance in front of the lens, and its diagonal as a share of the space
    // between the title and the figure.
    float ModelDepth = 2.5f;
    float ModelShare = 1.0f;

    void start() override;
    void lateUpdate() override;
    void visitRefs(RefVisitor& v) override;

    // Starts the showing of a step (the lateUpdate starts one for every level bought).
    void show(const UpgradeFigures& figures);
    // Ends the showing: it goes at once into its short way out.
    void skip();

    bool showing() const { return age_ >= 0.0f; }
    const std::optional<UpgradeFigures>& shown() const { return figures_; }
    // Seconds since it began; negative while nothing shows.
    float age() const { return age_; }
    // Where it stands, screen pixels with y up, as placed this frame.
    std::optional<ScreenBox> stageBox() const { return showing() ? place_ : std::nullopt; }
    const GameObject* model() const { return model_.object.get(); }
    // The model a new one takes over from, while it shows.
    const GameObject* formerModel() const { return former_.object.get(); }
    // The model's drawn box on the screen, when one shows.
    std::optional<ScreenBox> modelBox(const Camera& camera) const;

private:
    void watchLevels();
    void place(const Camera& camera);
    void poseModel(const Camera& camera);
    void animate(float dt);
    void finish();
    void dropModel();
    void keepMinerAside(bool on);

    float age_ = -1.0f;
    float endAt_ = 0.0f;
    bool landed_ = false;
    bool keepingMiner_ = false;
    std::int32_t toolSeen_ = 0;
    std::int32_t traySeen_ = 0;
    std::optional<UpgradeFigures> figures_;
    std::optional<ScreenBox> place_;
    struct ShownModel {
        Ref<GameObject> object;
        Vec3 centre{0.0f};  // of the unscaled, unturned model, from its pivot
        float size = 1.0f;  // its diagonal
    };
    ShownModel spawn(UpgradeKind kind, int model) const;

    ShownModel model_;
    ShownModel former_;
    Ref<GameObject> disc_;
    Ref<GameObject> glow_;
    float fullHeight_ = 0.0f;  // the stage's height with all the room it asks
    float pop_ = 1.0f;         // its size on the way in and out
    float lastPanelY_ = 0.0f;
    Vec3 windowCentre_{0.0f};  // the model's middle, in the world
};

}  // namespace rf
