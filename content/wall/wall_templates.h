#pragma once
// The templates a level's wall is built from, made procedurally inside the level scene under
// one inactive object, so that they live exactly as long as the scene: the reference cell, the
// main and fill blocks, the charge layouts with their detonators, and the burst of a removed
// block.
#include <array>
#include <memory>
#include <vector>

#include "content/wall/wall_level_data.h"
#include "platform/core/scene.h"

namespace rf {
struct Material;
class Rock;
class Dynamite;
}  // namespace rf

namespace rf::content {

struct WallTemplates {
    GameObject* root = nullptr;
    Rock* pointCell = nullptr;
    std::vector<Rock*> rocks;
    std::vector<Rock*> additionalRocks;
    std::vector<Dynamite*> charges;       // the layouts in play, in the level data's order
    std::vector<GameObject*> detonators;  // by layout number
    GameObject* hitEffect = nullptr;
    std::array<std::shared_ptr<Material>, 7> materials;
};

WallTemplates buildWallTemplates(Scene& scene, const WallLevelData& data);

}  // namespace rf::content
