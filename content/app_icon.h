#pragma once
// The app's icon for the phone's home screen, drawn from the HUD's own pictures: a red gem and
// the pickaxe on the loading screen's blue. The plain icon is a rounded square on a clear
// ground; the maskable one fills its whole square and keeps the art inside the middle 80 %
// circle, the part every launcher's mask leaves visible.
#include <cstdint>
#include <string>
#include <vector>

namespace rf::content {

struct AppIcon {
    int size = 0;
    std::vector<std::uint8_t> rgba;  // size x size, rows top-down
};

AppIcon drawAppIcon(int size, bool maskable);

// The icons the page's manifest names: file name, size in pixels, maskable.
struct AppIconFile {
    std::string name;
    int size;
    bool maskable;
};
const std::vector<AppIconFile>& appIconFiles();

}  // namespace rf::content
