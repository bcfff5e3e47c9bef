/*
 * Gives test objects a box mesh with a lit material, and builds a particle object in the scene
 * passed in.
 */
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "tests/wall/wall_fixture.h"

namespace rf::test {

void addDrawnBox(GameObject& object, const Vec3& size, const Color& color) {
    object.addComponent<MeshRenderer>(share(makeBox(size)), Material::lit(color));
}

GameObject& makeBurstTemplate(Scene& templates) {
    GameObject& fx = templates.createObject("burst");
    // White start colour, so a tint shows unaltered.
    fx.addComponent<ParticleSystem>().startColor = Color::white();
    return fx;
}

}  // namespace rf::test
