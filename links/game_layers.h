#pragma once
// The engine's numbered layers that the game gives a meaning: what its objects are put on and
// what its casts and overlaps look for.
namespace rf {

struct GameLayer {
    static constexpr int kBreakable = 6;  // placed rock blocks
    static constexpr int kWall = 7;       // the wall behind the blocks
    static constexpr int kGem = 8;
};

}  // namespace rf
