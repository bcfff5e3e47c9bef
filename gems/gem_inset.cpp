#include "gems/gem_inset.h"

#include <memory>

#include "platform/render/mesh_renderer.h"

namespace rf {

namespace {

// The meshes a gem is made with are shared by every gem of its kind; an inset gem draws its own
// moved copy and remembers the shared one to go back to.
class GemInsetMesh : public ComponentImpl<GemInsetMesh, Component> {
public:
    std::shared_ptr<Mesh> original;
    Vec3 shift{0.0f};
};

}  // namespace

bool gemDrawnBox(const GameObject& gem, GemDrawnBox& out) {
    const MeshRenderer* renderer = gem.getComponent<MeshRenderer>();
    if (!renderer || !renderer->mesh) return false;
    const Aabb box = renderer->worldBounds();
    if (!box.valid()) return false;
    const GemInsetMesh* inset = gem.getComponent<GemInsetMesh>();
    out.center = box.center() - (inset ? inset->shift : Vec3(0.0f));
    out.extents = box.extents();
    return true;
}

void setGemInset(GameObject& gem, const Vec3& shift) {
    const bool none = shift == Vec3(0.0f);
    MeshRenderer* renderer = gem.getComponent<MeshRenderer>();
    if (!renderer || !renderer->mesh) return;
    GemInsetMesh* inset = gem.getComponent<GemInsetMesh>();
    if (!inset) {
        if (none) return;
        inset = &gem.addComponent<GemInsetMesh>();
        inset->original = renderer->mesh;
    }
    if (shift == inset->shift) return;
    inset->shift = shift;
    if (none) {
        renderer->mesh = inset->original;
        return;
    }
    // The world shift in the mesh's own frame.
    const Transform& t = gem.transform();
    const Vec3 local = (glm::inverse(t.rotation()) * shift) / t.lossyScale();
    auto moved = std::make_shared<Mesh>(*inset->original);
    for (Vertex& v : moved->vertices) v.position += local;
    moved->shadowMesh = nullptr;
    moved->recalculateBounds();
    moved->markChanged();
    renderer->mesh = std::move(moved);
}

}  // namespace rf
