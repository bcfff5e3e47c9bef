/*
 * Gives test rocks a visible box and builds the particle effects that a level copies from, then
 * reads back an effect's burst count and colour.
 */
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "tests/player/player_fixture.h"

namespace rf::test {

void addRockLook(GameObject& rock, const Color& color) {
    GameObject& version = rock.scene().createObject("version_0", &rock.transform());
    version.addComponent<MeshRenderer>(share(makeBox(Vec3(1.0f))), Material::lit(color));
}

GameObject& makeEffectTemplate(Scene& templates, const std::string& name) {
    GameObject& effect = templates.createObject(name);
    ParticleSystem& ps = effect.addComponent<ParticleSystem>();
    ps.startColor = Color::white();
    ps.bursts = {ParticleBurst{0.5f, 1}};
    return effect;
}

// Returns -1 when there is no particle system or no burst, so that neither is mistaken for a real
// count.
int firstBurstCount(const GameObject& effect) {
    const ParticleSystem* ps = effect.getComponent<ParticleSystem>();
    return ps && !ps->bursts.empty() ? ps->bursts[0].count : -1;
}

// The black fallback stands apart from the white that makeEffectTemplate sets.
Color effectStartColor(const GameObject& effect) {
    const ParticleSystem* ps = effect.getComponent<ParticleSystem>();
    return ps ? ps->effectiveColor() : Color::black();
}

}  // namespace rf::test
