/*
 * Answers the wall's collider questions by converting physics bounds to plain boxes and testing a
 * charge's direct children against a probe.
 */
#include "platform/physics/layer_mask.h"
#include "platform/physics/shape_colliders.h"
#include "wall/world_boxes.h"

namespace rf {

std::optional<WorldBox> colliderBox(const GameObject& object) {
    const BoxCollider* box = object.getComponent<BoxCollider>();
    if (!box) return std::nullopt;
    const Bounds b = box->bounds();
    return WorldBox{b.center, b.size()};
}

bool childColliderOverlaps(const GameObject& parent, std::uint32_t layerMask, const Vec3& center,
                           const Vec3& halfSize) {
    // Bounds takes half sizes here, so halfSize goes in undoubled, whereas colliderBox reports the
    // full size.
    const auto probe = Bounds{center, halfSize}.aabb();
    for (const Transform* child : parent.transform().children()) {
        const GameObject& o = child->gameObject();
        if (!o.activeInHierarchy() || !LayerMask::contains(layerMask, o.layer())) continue;
        // A child may carry several colliders; one overlapping is enough.
        for (const Collider* c : o.getComponents<Collider>())
            if (c->bounds().aabb().overlaps(probe)) return true;
    }
    return false;
}

}  // namespace rf
