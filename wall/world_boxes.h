#pragma once
// The few engine boxes the wall measures: a block's collider box, the drawn bounds of a block,
// and whether a charge's own blocks overlap a probe box. The renderer and the physics each
// bring their own box type, so these answers travel as plain centre and size.
#include <cstdint>
#include <optional>

#include "platform/core/game_object.h"

namespace rf {

struct WorldBox {
    Vec3 center{0.0f};
    Vec3 size{0.0f};
    Vec3 extents() const { return size * 0.5f; }
};

// The world box of the object's box collider; empty without one.
std::optional<WorldBox> colliderBox(const GameObject& object);
// The world bounds of the first mesh renderer in the object's hierarchy, this object first;
// empty without one.
std::optional<WorldBox> rendererBox(const GameObject& object);
// Whether a collider of an active direct child of `parent`, on a layer of `layerMask`,
// overlaps the unrotated box (sharing a face is no overlap).
bool childColliderOverlaps(const GameObject& parent, std::uint32_t layerMask, const Vec3& center,
                           const Vec3& halfSize);

}  // namespace rf
