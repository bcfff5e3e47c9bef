/*
 * Creates the gem controller and its holder object in a level scene, then fills the controller
 * from the level data and the shared template scene.
 */
#include "content/gems/add_gems.h"

#include "content/gems/gem_templates.h"
#include "gems/gems_controller.h"
#include "platform/core/engine.h"

namespace rf::content {

GemsController& addGems(Scene& scene, const GemsLevelData& data) {
    Scene& templates = Engine::get().templates();
    GemsController& gems = scene.createObject("GemsController").addComponent<GemsController>();
    // AllGems keeps the order of gemTemplates, so index 0 holds kind 1.
    for (GameObject* t : gemTemplates(templates)) gems.AllGems.push_back(t->getComponent<Gem>());
    gems.targeted_count = data.targetedCount;
    gems.minChance = data.minChance;
    gems.maxChance = data.maxChance;
    gems.GemsHolder = &scene.createObject("GemsHolder");
    gems.shine = &gemSparkleTemplate(templates);
    return gems;
}

}  // namespace rf::content
