#pragma once
// Where a widget of a canvas stands on the screen, as the last frame laid it out.
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_canvas.h"

namespace rf::test {

// The canvas a widget is laid out on: the nearest one above it, none when it stands on none.
inline const UiCanvas* canvasOf(const GameObject& widget) {
    const Transform* up = &widget.transform();
    while (up && !up->gameObject().getComponent<UiCanvas>()) up = up->parent();
    return up ? up->gameObject().getComponent<UiCanvas>() : nullptr;
}

// A widget's rectangle in screen pixels (y up); empty at the origin when it is on no canvas.
inline UiRect widgetOnScreen(const GameObject& widget) {
    const UiCanvas* canvas = canvasOf(widget);
    const float s = canvas ? canvas->scale() : 0.0f;
    const UiRect& r = widget.getComponent<RectTransform>()->canvasRect();
    return {r.x * s, r.y * s, r.w * s, r.h * s};
}

}  // namespace rf::test
