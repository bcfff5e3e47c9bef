#include "content/gems/gem_templates.h"

#include "content/wall/block_collider.h"
#include "gems/gem.h"
#include "gems/gem_waiting_look.h"
#include "links/game_layers.h"
#include "platform/physics/layer_mask.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

namespace rf::content {

namespace {

// Red, green, yellow, purple, white, blue, pink.
const Color kGemColours[7] = {
    Color::hex(0xe8283c), Color::hex(0x22d65a), Color::hex(0xffd21e), Color::hex(0x9b3cf0),
    Color::hex(0xf2f4ff), Color::hex(0x2a6cff), Color::hex(0xff6ec4),
};

struct SizeLook {
    float radius;
    int facets;
    float glow;
};
const SizeLook kSizes[3] = {{0.2f, 6, 0.9f}, {0.26f, 8, 1.15f}, {0.32f, 10, 1.4f}};

GameObject& makeGem(Scene& templates, GemType kind) {
    const Color colour = kGemColours[gemColourIndex(kind)];
    const SizeLook& size = kSizes[gemSizeIndex(kind)];
    GameObject& gem = templates.createObject(gemKindText(kind));
    gem.setLayer(GameLayer::kGem);

    GemShape shape;
    shape.facets = size.facets;
    shape.radius = size.radius;
    shape.crownHeight = size.radius * 0.45f;
    shape.pavilionDepth = size.radius * 0.9f;
    auto material = Material::lit(colour, "gem");
    material->specular = 0.9f;
    material->shininess = 64.0f;
    material->emission = colour * 0.25f;
    gem.addComponent<MeshRenderer>(share(makeGem(shape)), material);
    // Tilted towards the camera so that the table facet catches the light.
    gem.transform().setLocalEulerAngles(Vec3(-70.0f, 0.0f, 0.0f));
    addBlockCollider(gem, Vec3(size.radius * 2.0f));
    gem.addComponent<Gem>().type = kind;
    gem.addComponent<GemWaitingLook>();

    GameObject& glow = templates.createObject("blur", &gem.transform());
    SpriteRenderer& sprite =
        addGlowSprite(glow, Color(colour.r, colour.g, colour.b, 0.75f), size.glow);
    sprite.sortingOrder = -1;
    return gem;
}

}  // namespace

std::vector<GameObject*> gemTemplates(Scene& templates) {
    std::vector<GameObject*> out;
    // Kinds are numbered from 1, so the loop includes kGemTypeCount itself.
    for (int n = 1; n <= kGemTypeCount; ++n) {
        const GemType kind = static_cast<GemType>(n);
        GameObject* existing = templates.find(gemKindText(kind));
        out.push_back(existing ? existing : &makeGem(templates, kind));
    }
    return out;
}

GameObject& gemSparkleTemplate(Scene& templates) {
    if (GameObject* existing = templates.find("gem_shine")) return *existing;
    GameObject& shine = templates.createObject("gem_shine");
    ParticleSystem& p = shine.addComponent<ParticleSystem>();
    p.duration = 0.4f;
    p.bursts = {ParticleBurst{0.0f, 4}};
    p.startLifetime = Vec2(0.3f, 0.6f);
    p.startSpeed = Vec2(0.2f, 0.8f);
    p.startSize = Vec2(0.25f, 0.5f);
    p.shape = ParticleShape::Sphere;
    p.shapeRadius = 0.15f;
    p.gravity = 0.0f;
    p.endSize = 0.2f;
    p.sprite = textures::sparkle();
    p.startColor = Color(1.0f, 1.0f, 0.9f, 1.0f);
    p.destroyOnFinish = true;
    return shine;
}

}  // namespace rf::content
