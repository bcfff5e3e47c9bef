#pragma once
// How a level scene looks around its wall: sky, light, fog, ground and a backdrop of hills and
// trees, read from the "look" object of the level's data file.
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/color.h"
#include "platform/core/scene.h"

namespace rf::content {

// The backdrop's hills: "round" domes, sharp "peaks" or flat-topped "mesas".
enum class HillShape { Round, Peaks, Mesas };
// What stands beside the wall: "round" leafy trees, "pine" trees, "cactus" or "boulder".
enum class TreeKind { Round, Pine, Cactus, Boulder };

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
    // The light from the sky and the light bounced off the ground on faces the sun misses.
    Color ambientSky = Color::hex(0x8c9db8);
    Color ambientGround = Color::hex(0x6b5c4d);
    float sunIntensity = 0.8f;
    int treeCount = 14;
    float hillHeight = 9.0f;
    HillShape hillShape = HillShape::Round;
    // Snow or lava on the tops of peaks, a lighter stratum on mesas; none on round hills.
    std::optional<Color> caps;
    // How much the caps light themselves (0 for snow, near 1 for lava).
    float capsGlow = 0.0f;
    TreeKind treeKind = TreeKind::Round;
};

// Trees are a few dozen triangles each and a software renderer draws every one of them.
inline constexpr int kMaxTrees = 40;

// Reads the "look" object; missing keys keep their defaults. Throws nlohmann::json::exception
// on values of the wrong type, unknown shape or kind names and a tree count outside 0 to
// kMaxTrees.
LevelLook parseLevelLook(const nlohmann::json& look);

// Sky, sun, fog, ground, the path along the wall's foot and the backdrop. `wallCenterX` and
// `wallWidth` place the path and keep the backdrop clear of the wall. Returns the ground.
GameObject& addEnvironment(Scene& scene, const LevelLook& look, float wallCenterX, float wallWidth);

}  // namespace rf::content
