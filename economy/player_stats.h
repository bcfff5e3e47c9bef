#pragma once
// The player's money, level number and the level scene to play, kept in the "player_stats"
// record. Every change of money goes through ChangeMoneyCount or ChangeMoneyCountSave.
#include <cstdint>
#include <string>

#include "links/gem_links.h"
#include "persistence/save_able.h"
#include "platform/core/behaviour.h"

namespace rf {

class PlayerStats : public ComponentImpl<PlayerStats, Behaviour>,
                    public ISaveAble,
                    public IGemBudget {
public:
    static inline Ref<PlayerStats> instance;

    // Set in the scene: the money of a new game and the gem budget of a fresh wall.
    std::int32_t Money = 0;
    std::int32_t Gem_Money = 0;

    std::int32_t playerLevel = 1;
    std::int32_t playerScene = 1;
    std::string id = "player_stats";

    void awake() override;

    // Adds `amount` (negative to take) and shows the new sum; the sum stops at the 32-bit
    // bounds instead of wrapping. Nothing is saved.
    void ChangeMoneyCount(std::int32_t amount);
    void ChangeMoneyCountSave(std::int32_t amount) override;
    std::int32_t GetMoneyCount() const { return Money; }
    std::int32_t GetGemMoney() const override { return Gem_Money; }
    // The next level, in the next of the four level scenes (4 is followed by 1); saved.
    void ChangeLevel();

    std::string ID() const override { return id; }
    void SaveVariables() override;
    // Money below 0 comes back as 0, a level below 1 as 1, a scene outside 1..4 as the nearest
    // of them; a value that is missing or no number keeps its default. Each repair is logged;
    // false when a default had to stand in.
    bool LoadVariables(const SaveData& data) override;

private:
    void showMoney() const;
};

}  // namespace rf
