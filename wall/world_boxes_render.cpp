/*
 * Reports drawn bounds as centre and full size, and gives no box when the renderer's bounds are
 * not valid.
 */
#include "platform/render/mesh_renderer.h"
#include "wall/world_boxes.h"

namespace rf {

std::optional<WorldBox> rendererBox(const GameObject& object) {
    const MeshRenderer* r = object.getComponentInChildren<MeshRenderer>();
    if (!r) return std::nullopt;
    const Aabb b = r->worldBounds();
    if (!b.valid()) return std::nullopt;
    return WorldBox{b.center(), b.size()};
}

}  // namespace rf
