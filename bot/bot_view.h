#pragma once
// What the bot knows about the game in one frame: a plain copy of the state a player can see
// on the screen (where the miner stands, what it carries, the money, the prices and the
// buttons), plus where the gems still hidden in the wall are and how much rock covers each.
// The brain decides from this alone, so its decisions can be tested from hand-made views.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace rf::bot {

// An axis-aligned trigger volume on the ground, in world units.
struct ZoneView {
    bool present = false;
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    Vec3 center() const { return (min + max) * 0.5f; }
    // Inside on the ground plane (x and z), at least `margin` away from the sides.
    bool containsXZ(const Vec3& p, float margin = 0.0f) const {
        return present && p.x >= min.x + margin && p.x <= max.x - margin && p.z >= min.z + margin &&
               p.z <= max.z - margin;
    }
};

// A block that still covers a gem: its face on the wall and the swings it takes.
struct CoverBlock {
    Vec2 min{0.0f};
    Vec2 max{0.0f};
    std::int32_t swings = 0;
};

// A gem still in the wall (or freed but not picked up) and the rock in front of it.
struct GemTarget {
    std::uint64_t id = 0;  // stable while the gem lives; keeps the choice of target steady
    Vec2 position{0.0f};   // on the wall face: world x and y
    std::int32_t price = 0;
    // Swings needed with the current tool to free it: every impact hits each block in front,
    // so the hardest covering block sets it; 0 when free.
    std::int32_t swingsNeeded = 0;
    std::vector<CoverBlock> cover;
};

// A button on the screen, in screen pixels (y up). `tappable` says a finger coming down at
// `screen` lands on this button (nothing drawn over it, fully slid in).
struct ButtonView {
    bool shown = false;
    bool tappable = false;
    Vec2 screen{0.0f};
};

struct BotView {
    bool inLevel = false;       // a level scene with its player is running
    std::uint64_t levelId = 0;  // changes with every level scene
    double time = 0.0;          // game seconds
    Vec2 screenSize{540.0f, 960.0f};

    // The miner.
    Vec3 position{0.0f};
    bool onGround = true;
    bool movingDown = false;
    bool controllable = true;
    Vec2 stick{0.0f};  // the stick deflection the game holds now (hInput, vInput)
    Vec2 wallClampX{-1.0f, 1.0f};
    Vec2 wallClampY{0.0f, 1.0f};
    // The lowest the miner may stand on the wall: any lower and its feet are in the walking
    // zone, which takes it down to the ground.
    float lowestSafeY = 0.0f;
    // From the miner's position down to its feet.
    float bodyBelow = 1.0f;
    // From the miner's position to where its rock cast starts (x, y on the wall face).
    Vec2 castOffset{0.0f};
    // Half the size of the box in front that the swing hits (x, y).
    Vec2 hitHalfSize{0.5f, 0.5f};
    float gemReach = 4.0f;   // half-size of the box in which freed gems are picked up
    float wallFaceZ = 0.0f;  // the blocks' centre plane

    // The load and the money.
    std::int32_t carriedGems = 0;
    std::int32_t carriedValue = 0;
    bool trayHasRoom = true;
    std::int32_t money = 0;
    std::int32_t toolPrice = 0;
    std::int32_t trayPrice = 0;
    bool toolMax = false;
    bool trayMax = false;
    bool shopBusy = false;  // sold gems still flying to the sell point

    // The screen.
    bool upgradePanelOpen = false;
    ButtonView toolButton;
    ButtonView trayButton;
    ButtonView nextLevelButton;
    bool levelChangeStarted = false;

    // The ground.
    ZoneView shop;
    ZoneView jumpZone;
    ZoneView tent;
    Vec2 groundClampX{-10.0f, 10.0f};
    Vec2 groundClampZ{-10.0f, 0.0f};

    std::vector<GemTarget> gems;
};

}  // namespace rf::bot
