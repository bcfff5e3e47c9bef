/*
 * Looks for a particle system under the burst and a mesh renderer under the block, changing
 * nothing if either is missing.
 */
#include "wall/rock_blast.h"

#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace rf {

void tintBurst(GameObject& burst, const GameObject& rock) {
    ParticleSystem* particles = burst.getComponentInChildren<ParticleSystem>();
    const MeshRenderer* renderer = rock.getComponentInChildren<MeshRenderer>();
    if (particles && renderer) particles->setMaterial(renderer->sharedMaterial());
}

}  // namespace rf
