/*
 * Builds the gem and shine template objects for the gem tests in the scene the caller passes.
 */
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "tests/gems/gems_fixture.h"

namespace rf::test {

GameObject& makeGemTemplate(Scene& templates, GemType kind) {
    GameObject& g = templates.createObject(gemKindText(kind));
    g.addComponent<MeshRenderer>(share(makeBox(Vec3(0.3f))), Material::lit(Color::white()));
    g.addComponent<Gem>().type = kind;
    // The glow sits on a child object, so it follows the gem while keeping a renderer of its own.
    addGlowSprite(templates.createObject("blur", &g.transform()), Color(1, 1, 1, 0.8f), 0.6f);
    return g;
}

GameObject& makeShine(Scene& templates) {
    GameObject& s = templates.createObject("shine");
    s.addComponent<ParticleSystem>().destroyOnFinish = true;
    return s;
}

}  // namespace rf::test
