/*
 * Attaches a sprite component to an object and sets it up as a square, additively blended quad
 * with the shared glow image.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/core/game_object.h"

namespace rf {

SpriteRenderer& addGlowSprite(GameObject& object, const Color& color, float size) {
    auto& s = object.addComponent<SpriteRenderer>();
    s.sprite = textures::glow();
    s.color = color;
    s.size = Vec2(size);
    s.blend = BlendMode::Additive;
    return s;
}

}  // namespace rf
