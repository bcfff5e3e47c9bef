#include "hud/already_open_screen.h"

#include "hud/hud_style.h"
#include "hud/hud_widgets.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_builder.h"

namespace rf {

using namespace hudStyle;

namespace {
void buildAlreadyOpenScene(Scene& scene) {
    GameObject& camera = scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<Camera>();
    UiCanvas& canvas = createCanvas(scene, "AlreadyOpenCanvas");
    UiImage& back = createImage(canvas.gameObject(), "Back", UiLayout::fill(), kLoadingBack);
    GameObject& panel = back.gameObject();
    addText(panel, "Title", UiLayout::at({0.5f, 0.5f}, {0, 300}, {1000, 220}), "ROCKFACE", 190,
            kGold);
    addText(panel, "Open", UiLayout::at({0.5f, 0.5f}, {0, 60}, {1000, 90}),
            "Already open in another copy", 60, kText);
    addText(panel, "Why", UiLayout::at({0.5f, 0.5f}, {0, -50}, {1000, 80}),
            "Play on there: this one does not play,", 48, kText);
    addText(panel, "Why2", UiLayout::at({0.5f, 0.5f}, {0, -120}, {1000, 80}),
            "so it cannot undo your progress.", 48, kText);
}
}  // namespace

void registerAlreadyOpenScene() {
    Engine::get().registerScene(0, "already_open", buildAlreadyOpenScene);
}

}  // namespace rf
