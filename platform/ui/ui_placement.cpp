/*
 * Reads back the rectangles the last layout left on the direct children of each enabled canvas and
 * scales them from canvas units to screen pixels. It runs no layout itself.
 */
#include "platform/ui/ui_placement.h"

#include "platform/core/game_object.h"
#include "platform/ui/ui_canvas.h"

namespace rf {

std::vector<PlacedWidget> placedScreenWidgets(Scene& scene) {
    std::vector<PlacedWidget> out;
    auto* registry = scene.findService<UiCanvasRegistry>();
    if (!registry) return out;
    for (const UiCanvas* canvas : registry->canvases()) {
        const float s = canvas->scale();
        for (Transform* child : canvas->gameObject().transform().children()) {
            GameObject& object = child->gameObject();
            const auto* rect = object.getComponent<RectTransform>();
            if (!object.activeSelf() || !rect || !rect->laidOut() || rect->followWorld ||
                UiCanvas::coversScreen(*rect))
                continue;
            const UiRect& r = rect->canvasRect();
            // At a scale of 0.5, a widget at (100, 40) sized 200 x 80 comes out at (50, 20) sized
            // 100 x 40.
            out.push_back({object.name(), {r.x * s, r.y * s, r.w * s, r.h * s}, canvas});
        }
    }
    return out;
}

}  // namespace rf
