#pragma once
// The bot's decisions: a small state machine that looks at one frame's BotView and says what
// the finger should do. On the ground it sells what it carries at the shop, buys an upgrade at
// the tent when the money suffices, and walks into the jump zone; on the wall it climbs to the
// gem that pays best for the swings it needs, stands still in front of it while the miner
// swings, and climbs down when the tray is full, the wall has nothing left it can reach, or an
// upgrade is worth fetching. The next-level button is tapped as soon as it has slid in.
// Deterministic: the same views give the same decisions.
#include <cstdint>
#include <optional>
#include <set>

#include "bot/bot_view.h"

namespace rf::bot {

struct Intent {
    enum class Kind { Lift, Steer, Tap };
    Kind kind = Kind::Lift;
    Vec2 stick{0.0f};  // Steer: each axis -1..1
    Vec2 tapAt{0.0f};  // Tap: screen pixels, y up
};

enum class Phase {
    Waiting,  // not in control: loading, jumping, landing, climbing down
    Leaving,  // the next-level button was tapped
    ToShop,
    Selling,
    ToTent,
    Buying,
    ToWall,
    Climbing,  // on the wall, on the way to the target gem
    Mining,    // standing still in front of it
    Descending,
};

const char* phaseName(Phase phase);

enum class Upgrade { None, Tool, Tray };

class BotBrain {
public:
    // Seconds one swing takes, to weigh rock against travel.
    static constexpr float kSwingSeconds = 0.8f;
    // Units per second at full deflection, on the wall and on the ground.
    static constexpr float kClimbSpeed = 15.0f;
    // How close to its stand point the miner stops.
    static constexpr float kWallTolerance = 0.12f;
    // With an upgrade in reach, the best gem left is worth climbing down for when freeing it
    // takes at least this many swings.
    static constexpr std::int32_t kUpgradeWorthSwings = 12;
    // A target that makes no progress for this long is given up for the rest of the level.
    static constexpr double kStuckSeconds = 8.0;
    // Standing in the tent this long without a purchase: the panel did not come; play on.
    static constexpr double kBuyingPatience = 4.0;
    static constexpr double kUpgradeRetryPause = 30.0;
    static constexpr float kGroundGain = 2.0f;
    static constexpr float kWallGain = 1.5f;
    // At the foot of the wall this long without reaching the walking zone, the miner hangs off
    // the face (nothing in front pressed it against the wall): it sweeps sideways until rock
    // in front pulls it in.
    static constexpr double kFootPatience = 1.0;
    // Taps are spaced so the click, the purchase and the new prices land first.
    static constexpr double kTapPause = 0.35;

    Intent decide(const BotView& view);

    Phase phase() const { return phase_; }
    std::optional<std::uint64_t> target() const { return target_; }
    // The upgrade the bot is on its way to buy.
    Upgrade wantedUpgrade() const { return wantedUpgrade_; }

    // The steering towards a point, shared by both modes: the deflection that closes `error`
    // (world units) at `gain`, scaled down as a whole so that no axis passes 1.
    static Vec2 steerTowards(Vec2 error, float gain);
    // The stand point in front of a gem: where the miner's rock cast covers it, inside the
    // wall clamps.
    static Vec2 standPoint(const BotView& view, const GemTarget& gem);
    // Whether the swing from the stand point reaches every block covering the gem, or the gem
    // is free already.
    static bool reachable(const BotView& view, const GemTarget& gem);
    // The money of the gems that standing at `stand` frees within `swings` swings: those whose
    // covering blocks all lie in front and need no more swings.
    static std::int64_t payoff(const BotView& view, Vec2 stand, std::int32_t swings);
    // The upgrade to buy with the money in hand, or None.
    static Upgrade chooseUpgrade(const BotView& view, bool trayWasFull);

private:
    Intent onGround(const BotView& view);
    Intent onWall(const BotView& view);
    Intent walkTo(const BotView& view, const Vec3& goal);
    // A tap once the button has stood still for a frame; nothing while it slides.
    std::optional<Intent> tapWhenSteady(const BotView& view, const ButtonView& button,
                                        Vec2& lastSeen);
    const GemTarget* pickTarget(const BotView& view);
    bool upgradeWorthFetching(const BotView& view, const GemTarget& best) const;
    Intent descend(const BotView& view);
    void newLevel();

    Phase phase_ = Phase::Waiting;
    std::optional<std::uint64_t> target_;
    std::int32_t targetSwings_ = 0;
    double targetProgressAt_ = 0.0;
    std::set<std::uint64_t> givenUp_;
    Upgrade wantedUpgrade_ = Upgrade::None;
    bool trayWasFull_ = false;
    double nextTapAt_ = 0.0;
    Vec2 lastNextLevel_{-1.0f};
    Vec2 lastUpgrade_{-1.0f};
    double buyingSince_ = -1.0;
    double atFootSince_ = -1.0;
    float sweep_ = 1.0f;
    double skipUpgradesUntil_ = 0.0;
    std::uint64_t levelId_ = 0;
};

}  // namespace rf::bot
