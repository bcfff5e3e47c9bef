#pragma once
// Text placed in the world (price pop-ups, signs), drawn from the signed-distance glyph atlas.
#include <string>

#include "platform/core/color.h"
#include "platform/render/render_component.h"
#include "platform/ui/ui_draw_list.h"

namespace rf {

class WorldText : public ComponentImpl<WorldText, RenderComponent> {
public:
    std::string text;
    Color color = Color::white();
    Color outlineColor = Color(0, 0, 0, 0.85f);
    float outlineWidth = 0.15f;  // fraction of the glyph's edge softness range, 0 for none
    // Height of a line in world units before the transform's scale.
    float fontSize = 0.5f;
    TextAlign align = TextAlign::Center;
    bool billboard = true;
    bool enabled = true;

    Color getColor() const { return color; }
    void setColor(const Color& c) { color = c; }
};

}  // namespace rf
