#include "player/player_hit_effects.h"

#include <memory>

#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace rf {

namespace {

// The material of the rock's first child, which carries the version of the rock being drawn.
std::shared_ptr<Material> rockMaterial(const GameObject& rock) {
    if (rock.transform().childCount() == 0) return nullptr;
    const MeshRenderer* r = rock.transform().child(0).gameObject().getComponent<MeshRenderer>();
    return r ? r->sharedMaterial() : nullptr;
}

}  // namespace

void spawnImpactEffects(Scene& scene, const ImpactEffects& effects, const Vec3& characterPosition,
                        const GameObject& rock) {
    const Quat none(1, 0, 0, 0);
    const Vec3 atCharacter = characterPosition + Vec3(0.0f, 1.0f, 0.0f);
    const std::shared_ptr<Material> material = rockMaterial(rock);
    if (effects.smoke) {
        GameObject& smoke = scene.instantiate(*effects.smoke, atCharacter, none);
        if (material)
            if (auto* ps = smoke.getComponent<ParticleSystem>()) ps->startColor = material->color;
    }
    if (effects.sparkles) scene.instantiate(*effects.sparkles, atCharacter, none);
    if (effects.fragments) {
        GameObject& burst =
            scene.instantiate(*effects.fragments, rock.transform().position(), none);
        if (auto* ps = burst.getComponent<ParticleSystem>()) {
            if (material) ps->setMaterial(material);
            if (ps->bursts.empty()) ps->bursts.emplace_back();
            ps->bursts[0] = ParticleBurst{0.0f, effects.fragmentCount};
        }
    }
}

}  // namespace rf
