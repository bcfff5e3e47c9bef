/*
 * Spawns a blast effect on each live stick, then hands the charge found among its parents to the
 * wall, whose routine removes the blocks over later frames.
 */
#include "wall/detonator.h"

#include "platform/core/scene.h"
#include "wall/dynamite.h"
#include "wall/enviorment_manager.h"

namespace rf {

void Detonator::BlowDynamite() {
    Scene& scene = gameObject().scene();
    if (const GameObject* blow = dynamite_blow.get()) {
        for (const Ref<GameObject>& stick : dynamite_objs) {
            GameObject* s = stick.get();
            if (!s) continue;
            GameObject& flash = scene.instantiate(*blow, &s->transform());
            flash.transform().setPosition(flash.transform().position() + Vec3(0.0f, 0.0f, -2.0f));
            // Detached with its world pose kept, so the flash no longer depends on the stick's
            // object.
            flash.transform().setParent(nullptr, true);
        }
    }
    Dynamite* charge = gameObject().getComponentInParent<Dynamite>();
    if (charge && EnviormentManager::instance) EnviormentManager::instance->BlowDynamite(*charge);
}

}  // namespace rf
