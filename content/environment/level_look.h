#pragma once
// How a level scene looks around its wall: sky, light, fog, ground and a backdrop of hills and
// trees, read from the "look" object of the level's data file.
#include <nlohmann/json.hpp>

#include "platform/core/color.h"
#include "platform/core/scene.h"

namespace rf::content {

struct LevelLook {
    Color skyTop = Color::hex(0x3d8fe0);
    Color skyHorizon = Color::hex(0xbfe6ff);
    Color fog = Color::hex(0xcfe8fb);
    Color ground = Color::hex(0x8fd16a);
    Color path = Color::hex(0xe8cf94);
    Color hills = Color::hex(0x6fbf5a);
    Color farHills = Color::hex(0x9fcfa0);
    Color trees = Color::hex(0x3f9b4a);
    Color trunks = Color::hex(0x8a5a3a);
    Color sun = Color(1.0f, 0.96f, 0.88f);
    float sunIntensity = 0.8f;
    int treeCount = 14;
    float hillHeight = 9.0f;
    // A row of sharp peaks instead of round hills (mountain and volcano levels).
    bool peaks = false;
};

// Reads the "look" object; missing keys keep their defaults. Throws nlohmann::json::exception
// on values of the wrong type.
LevelLook parseLevelLook(const nlohmann::json& look);

// Sky, sun, fog, ground, the path along the wall's foot and the backdrop. `wallCenterX` and
// `wallWidth` place the path and keep the backdrop clear of the wall. Returns the ground.
GameObject& addEnvironment(Scene& scene, const LevelLook& look, float wallCenterX, float wallWidth);

}  // namespace rf::content
