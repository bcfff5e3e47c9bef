/*
 * Copies the lower-left width x height pixels of the framebuffer bound for reading back to the
 * CPU, turns the rows over and encodes them as a four-channel PNG; the GL context must be current.
 */
#include <GLES3/gl3.h>

#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "platform/core/log.h"
#include "platform/render/renderer.h"

namespace rf {

bool saveScreenshot(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    // Widening width first keeps the product out of int arithmetic.
    std::vector<unsigned char> pixels(std::size_t(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom-up; PNG rows top-down. The picture is opaque whatever alpha the
    // blending left behind.
    std::vector<unsigned char> flipped(pixels.size());
    const std::size_t row = std::size_t(width) * 4;
    // With height 3, output row 0 comes from GL row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(&pixels[std::size_t(height - 1 - y) * row], row,
                    &flipped[std::size_t(y) * row]);
    for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    if (!stbi_write_png(path.c_str(), width, height, 4, flipped.data(), int(row))) {
        log::error("screenshot: cannot write {}", path);
        return false;
    }
    return true;
}

}  // namespace rf
