#pragma once
// How the wall looks: the seven rock materials from soft sandstone to glowing crystal, the five
// versions of a block with deepening cracks and chipped corners, the pebbles embedded in a
// block, and the effects of the wall (the burst of a removed block, the blast on a stick).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/color.h"
#include "platform/core/game_object.h"

namespace rf {
struct Material;
class Mesh;
}  // namespace rf

namespace rf::content {

inline constexpr int kRockVersions = 5;

// Softest first. `colors` replaces the built-in palette.
std::array<std::shared_ptr<Material>, 7> makeRockMaterials(
    const std::optional<std::array<Color, 7>>& colors);
// The untouched look of a block template before the wall grades it.
std::shared_ptr<Material> ungradedRockMaterial();

// Version 0 is whole; each later version has more and longer cracks on its face and more and
// deeper chipped corners. The same size and seed always give the same block.
std::shared_ptr<Mesh> rockVersionMesh(const Vec3& size, int version, std::uint32_t seed);
// A few pebbles half sunk into the block's face.
std::shared_ptr<Mesh> pebblesMesh(const Vec3& size, std::uint32_t seed);

// Gives `object` a renderer of `mesh` with `material`.
void addDrawn(GameObject& object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);

// A bundle of red sticks with fuses, a plunger box and their effects.
std::shared_ptr<Mesh> stickMesh(float cell);
std::shared_ptr<Mesh> plungerMesh(float cell);
std::shared_ptr<Material> stickMaterial();
// Rock chips flying from a removed block; they take the colour of the material they are given.
void addHitEffect(GameObject& object, float cell);
// The blast on a stick when the charge blows: a hot core, fire, chunks that take the colour of
// the material they are given, and smoke that lingers.
void addBlastEffect(GameObject& object, float cell);

}  // namespace rf::content
