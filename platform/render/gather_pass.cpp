// Gather: every mesh in view goes into the opaque or the blended batches, and every one that
// can throw a shadow into the shadow box becomes a caster with the texels it may touch.
#include "platform/core/game_object.h"
#include "platform/render/frustum.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer_impl.h"

namespace rf {

const Material& plainMaterial() {
    static const Material m;
    return m;
}

void Renderer::Impl::gather(const FrameView& v) {
    const Frustum frustum(v.viewProj);
    const bool shadows = v.lit.shadows;
    const ShadowBox& shadow = v.shadow;
    opaque.begin();
    blended.begin();
    shadowCasters.clear();
    for (RenderWorld* w : v.worlds) {
        for (MeshRenderer* m : w->meshRenderers()) {
            if (!m->enabled || !m->mesh || m->mesh->indices.empty()) continue;
            const Mat4& model = m->transform().localToWorld();
            const Aabb box = transformAabb(m->mesh->bounds(), model);
            const bool visible = frustum.intersects(box);
            Aabb lightBounds;
            if (shadows && m->castShadows) lightBounds = transformAabb(box, shadow.lightView);
            const bool casts = lightBounds.valid() && shadow.box.intersects(lightBounds);
            if (!visible && !casts) continue;
            const TexelRect texels = casts ? casterTexels(shadow, lightBounds) : TexelRect{};
            // The component and the submesh name a caster across frames; a mesh has far fewer
            // than 256 submeshes.
            const std::uint64_t key = m->instanceId() << 8;
            const std::size_t subs = m->mesh->submeshCount();
            for (std::size_t i = 0; i < subs; ++i) {
                const Material& mat = m->materialForSubmesh(i);
                if (visible)
                    (mat.blend == BlendMode::Opaque ? opaque : blended)
                        .add(*m->mesh, std::uint32_t(i), mat, model);
                if (casts && mat.blend == BlendMode::Opaque) {
                    const Mesh* proxy = m->mesh->shadowMesh.get();
                    if (!proxy)
                        shadowCasters.push_back({key | i, m->mesh.get(), m->mesh->version(),
                                                 std::uint32_t(i), model, texels});
                    else if (i == 0)
                        shadowCasters.push_back({key, proxy, proxy->version(), 0, model, texels});
                }
            }
        }
        for (ParticleSystem* ps : w->particleSystems()) {
            if (ps->renderMode != ParticleRenderMode::Mesh || !ps->mesh) continue;
            const Material& mat = ps->material ? *ps->material : plainMaterial();
            for (const Particle& p : ps->particles()) {
                const float t = p.age / p.lifetime;
                const float size = p.size * (1.0f + (ps->endSize - 1.0f) * t);
                const Mat4 model =
                    composeTrs(p.position, angleAxis(p.angle, p.spinAxis), Vec3(size));
                opaque.add(*ps->mesh, 0, mat, model, p.color);
                if (shadows && ps->castShadows) {
                    const Mesh& caster = ps->mesh->shadowMesh ? *ps->mesh->shadowMesh : *ps->mesh;
                    const Aabb lightBounds =
                        transformAabb(transformAabb(caster.bounds(), model), shadow.lightView);
                    if (shadow.box.intersects(lightBounds))
                        shadowCasters.push_back({0, &caster, caster.version(), 0, model,
                                                 casterTexels(shadow, lightBounds)});
                }
            }
        }
    }
    stats.instances = int(opaque.instanceCount() + blended.instanceCount());
    stats.shadowCasters = int(shadowCasters.size());
}

}  // namespace rf
