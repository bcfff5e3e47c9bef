#pragma once
// An RGBA8 image kept on the CPU and uploaded by the renderer on first use (again after
// markChanged). Textures are shared between materials, sprites and the UI.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/color.h"

namespace rf {

class Texture {
public:
    Texture(int width, int height);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    int width() const { return width_; }
    int height() const { return height_; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    void setPixel(int x, int y, const Color& c);
    void markChanged() { ++version_; }
    std::uint64_t version() const { return version_; }
    bool repeat = true;

    // Renderer bookkeeping: the GL name, the context it belongs to and the version it holds.
    unsigned glName = 0;
    unsigned glGeneration = 0;
    std::uint64_t uploadedVersion = 0;

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t version_ = 1;
};

// Procedural images used by sprites, particles and the HUD.
namespace textures {
std::shared_ptr<Texture> white();
// A soft round falloff, bright in the middle: glows and smoke.
std::shared_ptr<Texture> glow();
// A four-pointed star with a soft core: sparkles.
std::shared_ptr<Texture> sparkle();
// A filled circle with a smooth edge.
std::shared_ptr<Texture> disc();
// Greyscale value noise, lighter in the middle, for rock surfaces.
std::shared_ptr<Texture> rockNoise();
// Sprites by name, for the UI's draw list: "white", "glow", "sparkle", "disc" and whatever the
// game registers. nullptr for an unknown name.
std::shared_ptr<Texture> named(std::string_view name);
void registerNamed(const std::string& name, std::shared_ptr<Texture> texture);
}  // namespace textures

}  // namespace rf
