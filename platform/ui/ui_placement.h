#pragma once
// Where the screen widgets of a scene ended up at the last layout, for the page's tests and the
// debug overlay: each active top widget of each canvas that is placed in the safe area (not a
// backdrop, not following a world point), in screen pixels with y up.
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/ui/ui_draw_list.h"

namespace rf {

class UiCanvas;

struct PlacedWidget {
    std::string name;
    UiRect screen;
    const UiCanvas* canvas = nullptr;  // the one it is on
};

std::vector<PlacedWidget> placedScreenWidgets(Scene& scene);

}  // namespace rf
