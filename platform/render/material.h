#pragma once
// How a surface looks. Materials are shared by pointer: renderers that hold the same material
// change together. A renderer's own instance (MeshRenderer::material()) is a private copy.
// Colour and emission travel per instance to the GPU, so renderers whose materials differ only
// in those still draw in one instanced batch.
#include <memory>
#include <string>

#include "platform/core/color.h"
#include "platform/render/texture.h"

namespace rf {

enum class Shading { Lit, Unlit };
enum class BlendMode { Opaque, Transparent, Additive };

struct Material {
    std::string name;
    Color color = Color::white();
    // Added after lighting: glowing crystal, flashes.
    Color emission = Color::black();
    Shading shading = Shading::Lit;
    BlendMode blend = BlendMode::Opaque;
    // Strength of the sun's highlight (0: matte) and its tightness.
    float specular = 0.0f;
    float shininess = 24.0f;
    // Multiplies the colour; nullptr for none.
    std::shared_ptr<Texture> texture;

    static std::shared_ptr<Material> lit(const Color& c, std::string name = "lit");
    static std::shared_ptr<Material> unlit(const Color& c, std::string name = "unlit");
    std::shared_ptr<Material> clone() const { return std::make_shared<Material>(*this); }
};

}  // namespace rf
