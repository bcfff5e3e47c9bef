#include "bot/bot_brain.h"

#include <algorithm>
#include <cmath>

namespace rf::bot {

namespace {

Intent lift() {
    return {};
}

Intent steer(Vec2 stick) {
    Intent i;
    i.kind = Intent::Kind::Steer;
    i.stick = stick;
    return i;
}

Intent tap(Vec2 at) {
    Intent i;
    i.kind = Intent::Kind::Tap;
    i.tapAt = at;
    return i;
}

// How deep into a zone the miner walks before it stops: enough for its trigger to see it.
float arrivalMargin(const ZoneView& zone) {
    const Vec3 size = zone.max - zone.min;
    // A quarter of the shorter side at most, so the centre of a small zone still counts as
    // arrived: a 4 by 6 zone gives 0.5, a 1.2 by 4 zone gives 0.3.
    return std::min(0.5f, 0.25f * std::min(size.x, size.z));
}

// Whether the straight walk from a to b on the ground passes through the box (x, z), grown
// by `grow` on each side: the slab test on the segment.
bool walkCrosses(const Vec3& a, const Vec3& b, const ZoneView& box, float grow) {
    // The part of the walk, as fractions of its length, that lies inside every slab tested so far.
    // A walk that starts inside the box keeps t0 at 0 and counts as crossing.
    float t0 = 0.0f, t1 = 1.0f;
    const float from[2] = {a.x, a.z};
    const float delta[2] = {b.x - a.x, b.z - a.z};
    const float lo[2] = {box.min.x - grow, box.min.z - grow};
    const float hi[2] = {box.max.x + grow, box.max.z + grow};
    for (int k = 0; k < 2; ++k) {
        // No movement along this axis: dividing by delta would blow up, and the start alone
        // decides whether the walk is within the slab.
        if (std::abs(delta[k]) < 1e-6f) {
            if (from[k] < lo[k] || from[k] > hi[k]) return false;
            continue;
        }
        // Walking from x = -5 to 5 past a grown box from -1 to 1 gives 0.4 and 0.6; walking the
        // other way gives them in reverse, hence the swap.
        float ta = (lo[k] - from[k]) / delta[k];
        float tb = (hi[k] - from[k]) / delta[k];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

constexpr float kJumpZoneClearance = 0.8f;
// The miner's capsule seen from above.
constexpr float kBodyRadius = 0.5f;

// Where the miner walks to be in a zone: its middle, or the nearest point to it that the ground's
// limits let him reach (the stall and the tent stand beyond them, their zones reaching out).
Vec3 standingSpot(const BotView& view, const ZoneView& zone) {
    const Vec3 c = zone.center();
    return {std::clamp(c.x, view.groundClampX.x, view.groundClampX.y), c.y,
            std::clamp(c.z, view.groundClampZ.x, view.groundClampZ.y)};
}

// In the zone by the arrival margin; or, where a ground limit stops him short of that, at the
// limit with half his body in it.
bool arrivedAt(const BotView& view, const ZoneView& zone) {
    const Vec3& p = view.position;
    if (zone.containsXZ(p, arrivalMargin(zone))) return true;
    constexpr float kAtLimit = 0.05f;
    const bool atLimit = std::abs(p.x - view.groundClampX.x) < kAtLimit ||
                         std::abs(p.x - view.groundClampX.y) < kAtLimit ||
                         std::abs(p.z - view.groundClampZ.x) < kAtLimit ||
                         std::abs(p.z - view.groundClampZ.y) < kAtLimit;
    return atLimit && zone.containsXZ(p, -kBodyRadius * 0.5f);
}

}  // namespace

const char* phaseName(Phase phase) {
    switch (phase) {
        case Phase::Waiting:
            return "waiting";
        case Phase::Leaving:
            return "leaving";
        case Phase::ToShop:
            return "to shop";
        case Phase::Selling:
            return "selling";
        case Phase::ToTent:
            return "to tent";
        case Phase::Buying:
            return "buying";
        case Phase::ToWall:
            return "to wall";
        case Phase::Climbing:
            return "climbing";
        case Phase::Mining:
            return "mining";
        case Phase::Descending:
            return "descending";
    }
    return "?";
}

Vec2 BotBrain::steerTowards(Vec2 error, float gain) {
    Vec2 s = error * gain;
    const float biggest = std::max(std::abs(s.x), std::abs(s.y));
    // Dividing both axes by the larger keeps the direction: an error of (2, 1) at gain 2 becomes
    // (4, 2), then (1, 0.5). Close to the goal nothing is scaled, so the miner slows down.
    if (biggest > 1.0f) s /= biggest;
    return s;
}

Vec2 BotBrain::standPoint(const BotView& view, const GemTarget& gem) {
    const Vec2 p = gem.position - view.castOffset;
    // Capped at the upper clamp, because std::clamp is undefined when its lower bound exceeds its
    // upper one.
    const float lowest = std::min(std::max(view.wallClampY.x, view.lowestSafeY), view.wallClampY.y);
    return {std::clamp(p.x, view.wallClampX.x, view.wallClampX.y),
            std::clamp(p.y, lowest, view.wallClampY.y)};
}

namespace {

// Whether one swing from `stand` hits the block: the rock cast's box overlaps its face.
bool inSwing(const BotView& view, Vec2 stand, const CoverBlock& block) {
    const Vec2 c = stand + view.castOffset;
    const Vec2 h = view.hitHalfSize;
    return block.min.x < c.x + h.x && block.max.x > c.x - h.x && block.min.y < c.y + h.y &&
           block.max.y > c.y - h.y;
}

bool allInSwing(const BotView& view, Vec2 stand, const GemTarget& gem) {
    return std::all_of(gem.cover.begin(), gem.cover.end(),
                       [&](const CoverBlock& b) { return inSwing(view, stand, b); });
}

}  // namespace

bool BotBrain::reachable(const BotView& view, const GemTarget& gem) {
    return gem.swingsNeeded == 0 || allInSwing(view, standPoint(view, gem), gem);
}

std::int64_t BotBrain::payoff(const BotView& view, Vec2 stand, std::int32_t swings) {
    std::int64_t money = 0;
    // Covered gems only; a gem that is already free is priced by pickTarget() itself. With 3
    // swings, gems of 10 and 5 needing 3 and 2 swings pay 15, while one needing 4 adds nothing.
    for (const GemTarget& g : view.gems)
        if (g.swingsNeeded > 0 && g.swingsNeeded <= swings && allInSwing(view, stand, g))
            money += g.price;
    return money;
}

Upgrade BotBrain::chooseUpgrade(const BotView& view, bool trayWasFull) {
    const bool tool = !view.toolMax && view.money >= view.toolPrice;
    const bool tray = !view.trayMax && view.money >= view.trayPrice;
    // Swinging takes most of a level, so a stronger tool comes first. More room only saves
    // trips: worth it once the tray has filled up, and then only for at most half of what the
    // next tool costs, so the tool is not put off for long.
    if (tool) return Upgrade::Tool;
    // With the next tool at 100, a tray at 50 passes and one at 51 does not. The doubling is done
    // in 64 bits so that a large price cannot overflow.
    if (tray &&
        (view.toolMax || (trayWasFull && 2 * std::int64_t(view.trayPrice) <= view.toolPrice)))
        return Upgrade::Tray;
    return Upgrade::None;
}

void BotBrain::newLevel() {
    // Targets, given-up gems and timers belong to the old level. trayWasFull_ is left alone, so a
    // tray that filled up there still speaks for a bigger one here.
    target_.reset();
    givenUp_.clear();
    nextTapAt_ = 0.0;
    lastNextLevel_ = Vec2(-1.0f);
    lastUpgrade_ = Vec2(-1.0f);
    buyingSince_ = -1.0;
    skipUpgradesUntil_ = 0.0;
    wantedUpgrade_ = Upgrade::None;
}

Intent BotBrain::decide(const BotView& view) {
    if (!view.inLevel) {
        phase_ = Phase::Waiting;
        return lift();
    }
    if (view.levelId != levelId_) {
        levelId_ = view.levelId;
        newLevel();
    }
    if (view.levelChangeStarted) {
        phase_ = Phase::Leaving;
        return lift();
    }
    // The phase stays as it was during the pause, so a Buying visit goes on afterwards without
    // restarting its clock.
    if (view.time < nextTapAt_) return lift();
    // Checked before control of the miner, so the button can be tapped even while the miner is
    // jumping or moving down.
    if (auto t = tapWhenSteady(view, view.nextLevelButton, lastNextLevel_)) {
        phase_ = Phase::Leaving;
        return *t;
    }
    if (!view.controllable || view.movingDown) {
        phase_ = Phase::Waiting;
        return lift();
    }
    return view.onGround ? onGround(view) : onWall(view);
}

std::optional<Intent> BotBrain::tapWhenSteady(const BotView& view, const ButtonView& button,
                                              Vec2& lastSeen) {
    if (!button.shown || !button.tappable) {
        lastSeen = Vec2(-1.0f);
        return std::nullopt;
    }
    // lastSeen is (-1, -1) while the button is hidden, so its first sighting normally counts as
    // movement and the tap waits for a second frame within half a pixel.
    const bool steady = glm::length(button.screen - lastSeen) < 0.5f;
    lastSeen = button.screen;
    if (!steady) return std::nullopt;
    nextTapAt_ = view.time + kTapPause;
    lastSeen = Vec2(-1.0f);
    return tap(button.screen);
}

Intent BotBrain::walkTo(const BotView& view, const Vec3& goal) {
    const Vec3& from = view.position;
    Vec3 via = goal;
    // Every entry into the jump zone puts the miner onto the wall: walks elsewhere go round it,
    // on the side away from the wall.
    const bool goingToWall = view.jumpZone.present && view.jumpZone.containsXZ(goal);
    if (view.jumpZone.present && !goingToWall &&
        walkCrosses(from, goal, view.jumpZone, kJumpZoneClearance)) {
        // 1.5 units in front of the zone, which leaves 0.7 beyond the grown box that walkCrosses()
        // tests, unless the ground's edge is nearer.
        const float safeZ =
            std::max(view.jumpZone.min.z - kJumpZoneClearance - 0.7f, view.groundClampZ.x);
        // Two legs: first straight along z to the safe line, then along it towards the goal's x.
        // Once the direct walk no longer crosses the box, the detour drops out by itself.
        via = std::abs(from.z - safeZ) > 0.3f ? Vec3(from.x, from.y, safeZ)
                                              : Vec3(goal.x, from.y, safeZ);
    }
    return steer(steerTowards(Vec2(via.x - from.x, via.z - from.z), kGroundGain));
}

Intent BotBrain::onGround(const BotView& view) {
    if (view.carriedGems > 0 || view.shopBusy) {
        if (arrivedAt(view, view.shop) || view.carriedGems == 0) {
            phase_ = Phase::Selling;
            return lift();
        }
        phase_ = Phase::ToShop;
        return walkTo(view, standingSpot(view, view.shop));
    }
    const Upgrade upgrade =
        view.time >= skipUpgradesUntil_ ? chooseUpgrade(view, trayWasFull_) : Upgrade::None;
    wantedUpgrade_ = view.tent.present ? upgrade : Upgrade::None;
    if (wantedUpgrade_ != Upgrade::None) {
        if (!arrivedAt(view, view.tent)) {
            phase_ = Phase::ToTent;
            return walkTo(view, standingSpot(view, view.tent));
        }
        if (phase_ != Phase::Buying) buyingSince_ = view.time;
        phase_ = Phase::Buying;
        if (view.time - buyingSince_ > kBuyingPatience) {
            skipUpgradesUntil_ = view.time + kUpgradeRetryPause;
            return lift();
        }
        const ButtonView& button =
            wantedUpgrade_ == Upgrade::Tool ? view.toolButton : view.trayButton;
        if (view.upgradePanelOpen) {
            if (auto t = tapWhenSteady(view, button, lastUpgrade_)) {
                if (wantedUpgrade_ == Upgrade::Tray) trayWasFull_ = false;
                buyingSince_ = view.time;
                return *t;
            }
        }
        return lift();
    }
    if (!view.jumpZone.present) {
        phase_ = Phase::Waiting;
        return lift();
    }
    phase_ = Phase::ToWall;
    return walkTo(view, view.jumpZone.center());
}

Intent BotBrain::descend(const BotView& view) {
    phase_ = Phase::Descending;
    target_.reset();
    const bool atFoot = view.position.y <= view.wallClampY.x + 0.05f;
    if (!atFoot) {
        atFootSince_ = -1.0;
    } else if (atFootSince_ < 0.0) {
        atFootSince_ = view.time;
    }
    if (atFoot && view.time - atFootSince_ > kFootPatience) {
        // Between the wall's sides: the walking zone lies along its whole foot.
        const float x = view.position.x;
        if (x >= view.wallClampX.y - 0.05f) sweep_ = -1.0f;
        if (x <= view.wallClampX.x + 0.05f) sweep_ = 1.0f;
        return steer(Vec2(sweep_, -1.0f));
    }
    // Straight down: the level data keep the landing out of the jump zone.
    return steer(Vec2(0.0f, -1.0f));
}

bool BotBrain::upgradeWorthFetching(const BotView& view, const GemTarget& best) const {
    if (view.toolMax || best.swingsNeeded < kUpgradeWorthSwings) return false;
    // Without this the miner would climb down for an upgrade that onGround() is still skipping,
    // and come back with nothing.
    if (view.time < skipUpgradesUntil_) return false;
    // What the load will bring counts too, since onGround() sells before it buys.
    const std::int64_t funds = std::int64_t(view.money) + view.carriedValue;
    if (funds < view.toolPrice) return false;
    return view.carriedGems > 0 || view.money >= view.toolPrice;
}

const GemTarget* BotBrain::pickTarget(const BotView& view) {
    auto usable = [&](const GemTarget& g) { return !givenUp_.count(g.id) && reachable(view, g); };
    // When no gem is usable, those given up get another turn; if none is reachable either, the
    // result is null and onWall() descends.
    if (!view.gems.empty() && std::none_of(view.gems.begin(), view.gems.end(), usable))
        givenUp_.clear();
    if (target_) {
        const auto it = std::find_if(view.gems.begin(), view.gems.end(),
                                     [&](const GemTarget& g) { return g.id == *target_; });
        if (it != view.gems.end()) {
            // Progress means fewer swings needed: a drop from 12 to 10 restarts the kStuckSeconds
            // clock. The climb to the gem and the wait for its pick-up run on the same clock.
            if (it->swingsNeeded < targetSwings_) {
                targetSwings_ = it->swingsNeeded;
                targetProgressAt_ = view.time;
            }
            if (view.time - targetProgressAt_ <= kStuckSeconds) return &*it;
            givenUp_.insert(*target_);
        }
        // A target that has left the view is just forgotten; only one that got stuck goes into
        // givenUp_.
        target_.reset();
    }
    const Vec2 at(view.position.x, view.position.y);
    const GemTarget* best = nullptr;
    float bestScore = -1.0f;
    for (const GemTarget& g : view.gems) {
        if (!usable(g)) continue;
        const Vec2 stand = standPoint(view, g);
        const float travel = glm::length(stand - at) / kClimbSpeed;
        const std::int64_t money =
            g.swingsNeeded == 0 ? g.price : payoff(view, stand, g.swingsNeeded);
        // Money per second: 30 for 5 swings (4 s) and 15 units of travel (1 s) scores 30 / 6 = 5.
        // The extra second keeps the divisor above zero for a free gem right at hand.
        const float score = float(money) / (float(g.swingsNeeded) * kSwingSeconds + travel + 1.0f);
        // The comparison is strict, so the earlier gem wins a tie, and starting from -1 lets a gem
        // worth 0 be chosen.
        if (score > bestScore) {
            bestScore = score;
            best = &g;
        }
    }
    if (best) {
        target_ = best->id;
        targetSwings_ = best->swingsNeeded;
        targetProgressAt_ = view.time;
    }
    return best;
}

Intent BotBrain::onWall(const BotView& view) {
    // Remembered past the sale, when the tray has room again, for chooseUpgrade() to weigh at the
    // tent.
    if (!view.trayHasRoom) trayWasFull_ = true;
    const GemTarget* best = view.trayHasRoom ? pickTarget(view) : nullptr;
    if (!best || upgradeWorthFetching(view, *best)) return descend(view);
    atFootSince_ = -1.0;
    const Vec2 error = standPoint(view, *best) - Vec2(view.position.x, view.position.y);
    // Each axis is tested on its own. Inside the tolerance the finger lifts, so the miner stands
    // still while it swings.
    if (std::abs(error.x) <= kWallTolerance && std::abs(error.y) <= kWallTolerance) {
        phase_ = Phase::Mining;
        return lift();
    }
    phase_ = Phase::Climbing;
    return steer(steerTowards(error, kWallGain));
}

}  // namespace rf::bot
