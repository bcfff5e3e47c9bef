#pragma once
// A gem still in the wall is drawn moved into its rocks far enough that no tip pokes through a
// face: a gem sits at one depth behind every rock, while the rocks' faces stand at different
// depths, so on a shallow rock its crown would show as a sliver; and a gem placed at the edge of
// a rock at the wall's side would show half outside. Only the drawing moves; the gem's place,
// collider and bounds stay where the rules put them.
#include "platform/core/game_object.h"

namespace rf {

// The world box the gem's mesh covers at the gem's own place, however far it is drawn set back,
// for finding the rocks around it; false without a mesh.
struct GemDrawnBox {
    Vec3 center{0.0f};
    Vec3 extents{0.0f};
};
bool gemDrawnBox(const GameObject& gem, GemDrawnBox& out);

// Draws the gem moved by `shift` (world units) from its place; a zero shift draws it at its
// place again with the mesh it was made with.
void setGemInset(GameObject& gem, const Vec3& shift);

}  // namespace rf
