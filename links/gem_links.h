#pragma once
// What the gem controller needs from the subsystems built on top of it. The player stats and the
// player implement these; the controller finds them in its scene when it needs them, so a level
// that lacks one still runs (without a budget, no gems are spawned).
#include <cstdint>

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

IGemBudget* findGemBudget(const Scene& scene);
IGemCollector* findGemCollector(const Scene& scene);

}  // namespace rf
