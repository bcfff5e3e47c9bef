#pragma once
// The HUD's widget look in one place: rounded outlined panels, labels with a drop shadow,
// sprite icons.
#include <string>

#include "platform/ui/ui_builder.h"

namespace rf {

UiImage& addPanel(GameObject& parent, std::string name, const UiLayout& layout, Color fill,
                  Color outline, float cornerRadius);
UiLabel& addText(GameObject& parent, std::string name, const UiLayout& layout, std::string text,
                 float fontSize, Color color, TextAlign align = TextAlign::Center);
UiImage& addIcon(GameObject& parent, std::string name, const UiLayout& layout,
                 const std::string& sprite);

// The loading screen: a full-screen panel with the title, a row of gems, a caption and one
// progress bar that the wait and then the load fill, never going back.
struct LoadingScreen {
    GameObject* panel = nullptr;
    UiSlider* slider = nullptr;
};
LoadingScreen addLoadingPanel(GameObject& parent);

}  // namespace rf
