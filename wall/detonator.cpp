#include "wall/detonator.h"

#include "platform/core/scene.h"
#include "platform/render/particle_system.h"
#include "wall/dynamite.h"
#include "wall/enviorment_manager.h"
#include "wall/rock.h"

namespace rf {

namespace {

// The materials of the charge's blocks still standing, so the chunks a blast throws are of the
// rock it tears out.
std::vector<std::shared_ptr<Material>> chargeRock(const Dynamite* charge) {
    std::vector<std::shared_ptr<Material>> out;
    const EnviormentManager* wall = EnviormentManager::instance;
    if (!charge || !wall) return out;
    for (const Ref<Rock>& r : charge->GetRocks())
        if (const Rock* rock = r.get())
            if (auto m = wall->materialOf(rock->Dif_Type)) out.push_back(std::move(m));
    return out;
}

}  // namespace

void Detonator::BlowDynamite() {
    Scene& scene = gameObject().scene();
    Dynamite* charge = gameObject().getComponentInParent<Dynamite>();
    if (const GameObject* blow = dynamite_blow.get()) {
        const auto rock = chargeRock(charge);
        std::size_t n = 0;
        for (const Ref<GameObject>& stick : dynamite_objs) {
            GameObject* s = stick.get();
            if (!s) continue;
            GameObject& flash = scene.instantiate(*blow, &s->transform());
            flash.transform().setPosition(flash.transform().position() + Vec3(0.0f, 0.0f, -2.0f));
            flash.transform().setParent(nullptr, true);
            // Each stick throws the rock of another block of the charge.
            if (!rock.empty())
                for (ParticleSystem* p : flash.getComponentsInChildren<ParticleSystem>())
                    if (p->renderMode == ParticleRenderMode::Mesh)
                        p->setMaterial(rock[n % rock.size()]);
            ++n;
        }
    }
    if (charge && EnviormentManager::instance) EnviormentManager::instance->BlowDynamite(*charge);
}

}  // namespace rf
