/*
 * Creates five particle objects below a holder and returns pointers to them. A shared helper makes
 * each one remove itself when it finishes, a second adds the sparkle look, and the smoke and the
 * fragments are tuned in place. Because of that self-removal they are meant to be copied for each
 * impact: playing an original would use it up.
 */
#include "content/player/player_effects.h"

#include "platform/core/scene.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/particle_system.h"

namespace rf::content {

namespace {

// Writes the new object into the caller's field through out and returns its particle system, so
// that the caller can go on tuning it.
ParticleSystem& effect(Scene& scene, Transform& holder, const char* name, GameObject*& out) {
    GameObject& o = scene.createObject(name, &holder);
    out = &o;
    ParticleSystem& ps = o.addComponent<ParticleSystem>();
    ps.destroyOnFinish = true;
    ps.shape = ParticleShape::Sphere;
    return ps;
}

void sparkles(Scene& scene, Transform& holder, const char* name, GameObject*& out, int count,
              const Color& color, float speed) {
    ParticleSystem& ps = effect(scene, holder, name, out);
    ps.duration = 0.5f;
    ps.bursts = {ParticleBurst{0.0f, count}};
    ps.sprite = textures::sparkle();
    ps.startColor = color;
    ps.startLifetime = {0.25f, 0.5f};
    // A speed of 3 gives sparks between 1.5 and 3.
    ps.startSpeed = {speed * 0.5f, speed};
    ps.startSize = {0.2f, 0.4f};
    ps.gravity = 0.3f;
    ps.endSize = 0.2f;
}

}  // namespace

PlayerEffects buildPlayerEffects(Scene& scene, Transform& holder) {
    PlayerEffects e;
    ParticleSystem& smoke = effect(scene, holder, "smoke_particle", e.smoke);
    smoke.duration = 0.7f;
    smoke.bursts = {ParticleBurst{0.0f, 8}};
    smoke.startLifetime = {0.6f, 1.0f};
    smoke.startSpeed = {0.4f, 1.2f};
    smoke.startSize = {0.5f, 0.9f};
    // The negative value makes the dust drift upwards, while drag slows its spread.
    smoke.gravity = -0.05f;
    smoke.drag = 1.5f;
    smoke.endSize = 2.0f;
    smoke.blend = BlendMode::Transparent;
    smoke.shapeRadius = 0.3f;

    // Soft rock gives a shower, hard rock a few hot sparks.
    sparkles(scene, holder, "sparkels_easy", e.sparklesEasy, 6, Color(1.0f, 0.95f, 0.7f), 2.0f);
    sparkles(scene, holder, "sparkels_medium", e.sparklesMedium, 10, Color(1.0f, 0.8f, 0.4f), 3.0f);
    sparkles(scene, holder, "sparkels_hard", e.sparklesHard, 16, Color(1.0f, 0.6f, 0.2f), 4.5f);

    ParticleSystem& chips = effect(scene, holder, "hit_fragments", e.fragments);
    chips.duration = 0.8f;
    chips.bursts = {ParticleBurst{0.0f, 10}};
    chips.startLifetime = {0.5f, 0.9f};
    chips.startSpeed = {2.0f, 4.0f};
    chips.startSize = {0.08f, 0.18f};
    // Replaces the sphere set by the helper.
    chips.shape = ParticleShape::Hemisphere;
    chips.shapeRadius = 0.3f;
    chips.gravity = 1.2f;
    chips.endSize = 0.6f;
    // Chips are drawn opaque, so they shrink to vanish and do not fade.
    chips.endAlpha = 1.0f;
    chips.renderMode = ParticleRenderMode::Mesh;
    // With a unit cube, startSize is the chip's edge length.
    chips.mesh = share(makeBox(Vec3(1.0f)));
    chips.blend = BlendMode::Opaque;
    chips.material = Material::lit(Color::hex(0xb08a60), "fragments");
    chips.castShadows = true;
    return e;
}

}  // namespace rf::content
