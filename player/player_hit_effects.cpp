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

Vec3 impactFlashPoint(const RaycastHit& hit, const Vec3& characterPosition) {
    // Off the face by a little, so the dust's first frame is not cut by the rock.
    constexpr float kOffFace = 0.08f;
    if (hit.distance <= 0.0f) return characterPosition + Vec3(0.0f, 1.0f, 0.0f);
    return hit.point + hit.normal * kOffFace;
}

void spawnImpactEffects(Scene& scene, const ImpactEffects& effects, const Vec3& flashPoint,
                        const GameObject& rock) {
    const Quat none(1, 0, 0, 0);
    const std::shared_ptr<Material> material = rockMaterial(rock);
    if (effects.smoke) {
        GameObject& smoke = scene.instantiate(*effects.smoke, flashPoint, none);
        if (material)
            if (auto* ps = smoke.getComponent<ParticleSystem>()) ps->startColor = material->color;
    }
    if (effects.sparkles) scene.instantiate(*effects.sparkles, flashPoint, none);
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
