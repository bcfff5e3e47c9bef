#include "links/gem_links.h"

#include "platform/core/scene.h"

namespace rf {

IGemBudget* findGemBudget(const Scene& scene) {
    return scene.findComponent<IGemBudget>(true);
}

IGemCollector* findGemCollector(const Scene& scene) {
    return scene.findComponent<IGemCollector>(true);
}

IGemTray* findGemTray(const Scene& scene) {
    return scene.findComponent<IGemTray>(true);
}

}  // namespace rf
