// Draws the page's icons into a folder:  rockface_icons web/icons
// The page ships the drawn files; the content tests fail when the game's art and the shipped
// icons part.
#include <stb_image_write.h>

#include <cstdio>
#include <string>

#include "content/app_icon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: rockface_icons FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    for (const rf::content::AppIconFile& file : rf::content::appIconFiles()) {
        const rf::content::AppIcon icon = rf::content::drawAppIcon(file.size, file.maskable);
        const std::string path = folder + "/" + file.name;
        if (!stbi_write_png(path.c_str(), icon.size, icon.size, 4, icon.rgba.data(),
                            icon.size * 4)) {
            std::fprintf(stderr, "rockface_icons: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
