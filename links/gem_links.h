#pragma once
// What the gems need from the subsystems built on top of them. The player stats, the player and
// the tray implement these; the gems find them in their scene when they need them, so a level
// that lacks one still runs (without a budget, no gems are spawned).
#include <cstdint>

#include "platform/core/math.h"

namespace rf {

class Scene;

// The level's gem budget and the money account (the player stats).
class IGemBudget {
public:
    virtual ~IGemBudget() = default;
    virtual std::int32_t GetGemMoney() const = 0;
    virtual void ChangeMoneyCountSave(std::int32_t amount) = 0;
};

// The player's measure of the level's gem money, against which it counts its progress.
class IGemCollector {
public:
    virtual ~IGemCollector() = default;
    virtual void SetAllGemMoney(std::int32_t money) = 0;
};

// The tray freed gems go onto: whether it has room and where it is, so that a freed gem that
// waits for room can show why.
class IGemTray {
public:
    virtual ~IGemTray() = default;
    virtual bool CanStackGem() const = 0;
    virtual Vec3 gemTrayPosition() const = 0;
};

IGemBudget* findGemBudget(const Scene& scene);
IGemCollector* findGemCollector(const Scene& scene);
IGemTray* findGemTray(const Scene& scene);

}  // namespace rf
