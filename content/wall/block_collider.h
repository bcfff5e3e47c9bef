#pragma once
// The collider of a wall block, kept in its own file: the physics and the renderer each bring
// their own box type, and the template builder uses the renderer.
#include "platform/core/game_object.h"

namespace rf::content {

void addBlockCollider(GameObject& object, const Vec3& size);

}  // namespace rf::content
