/*
 * Combines the touch input's screen size and safe insets with the scene's placed widgets, so both
 * are reported from the same call.
 */
#include "app/layout_stats.h"

#include "platform/input/touch_input.h"
#include "platform/ui/ui_placement.h"

namespace rf::app {

nlohmann::json layoutStats(Scene* scene) {
    const TouchInput& input = TouchInput::instance();
    const ScreenInsets& in = input.safeInsets();
    // An explicit array, because a default json value is null: without a scene, or with no widgets
    // in it, the page still gets an empty list.
    nlohmann::json widgets = nlohmann::json::array();
    if (scene)
        for (const PlacedWidget& w : placedScreenWidgets(*scene))
            widgets.push_back({{"name", w.name},
                               {"x", w.screen.x},
                               {"y", w.screen.y},
                               {"w", w.screen.w},
                               {"h", w.screen.h}});
    return {
        {"width", input.screenWidth()},
        {"height", input.screenHeight()},
        {"safe", {{"left", in.left}, {"bottom", in.bottom}, {"right", in.right}, {"top", in.top}}},
        {"widgets", widgets}};
}

}  // namespace rf::app
