#include "camera/leaping_hero.h"

#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"
#include "tray/tray.h"

namespace rf {

std::vector<Ref<GameObject>> leapingHeroParts(Scene& scene, GameObject* miner) {
    std::vector<Ref<GameObject>> parts;
    if (miner) parts.push_back(miner);
    if (const Tray* tray = scene.findComponent<Tray>()) {
        for (const Ref<Transform>& part : {tray->bone_1, tray->bone_2, tray->center})
            if (part) parts.push_back(&part->gameObject());
    }
    return parts;
}

void forEachDrawnBox(const std::vector<Ref<GameObject>>& parts,
                     const std::function<void(const Aabb&)>& drawn) {
    for (const Ref<GameObject>& part : parts) {
        const GameObject* object = part.get();
        if (!object || !object->activeInHierarchy()) continue;
        for (const MeshRenderer* r : object->getComponentsInChildren<MeshRenderer>()) {
            if (!r->enabled) continue;
            const Aabb bounds = r->worldBounds();
            if (bounds.valid()) drawn(bounds);
        }
    }
}

}  // namespace rf
