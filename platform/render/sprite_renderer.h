#pragma once
// A textured quad in the world, usually turned to face the camera: glows around gems, signs,
// pop-up icons. Drawn after the opaque scene, blended or added.
#include <memory>

#include "platform/core/color.h"
#include "platform/render/material.h"
#include "platform/render/render_component.h"
#include "platform/render/texture.h"

namespace rf {

class GameObject;

class SpriteRenderer : public ComponentImpl<SpriteRenderer, RenderComponent> {
public:
    std::shared_ptr<Texture> sprite = textures::disc();
    Color color = Color::white();
    // World size before the transform's scale.
    Vec2 size{1.0f, 1.0f};
    BlendMode blend = BlendMode::Transparent;
    // True: always faces the camera; false: lies in the transform's xy plane.
    bool billboard = true;
    bool enabled = true;
    // Higher orders draw later among sprites at the same depth.
    int sortingOrder = 0;

    Color getColor() const { return color; }
    void setColor(const Color& c) { color = c; }
};

// A soft additive glow sprite on `object`.
SpriteRenderer& addGlowSprite(GameObject& object, const Color& color, float size);

}  // namespace rf
