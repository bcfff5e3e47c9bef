#pragma once
// The ground's own look, as the wall has its chiselled facets: a low-poly patchwork of faces of
// slightly different shades, and over it a grainy texture of grass tufts and soil, so that no
// stretch of the foreground reads as one flat colour.
#include <memory>

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace rf::content {

// Light greys to multiply the ground's colour by: soft mottling with darker and lighter tufts,
// seamless where it repeats (every two world units on the ground).
std::shared_ptr<Texture> groundTexture();

// A flat plane of `size` (x, z) in faces about `cell` units across, each face's colour a little
// lighter or darker than its neighbours'.
Mesh makePatchworkGround(const Vec2& size, float cell);

}  // namespace rf::content
