#include "economy/player_stats.h"

#include <limits>

#include "economy/saved_scene.h"
#include "gems/record_number.h"
#include "links/economy_links.h"
#include "persistence/save_manager.h"
#include "platform/core/log.h"

namespace rf {

namespace {

constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
    // Two 32-bit values fit in the 64-bit sum, so the bounds are tested before narrowing:
    // 2147483000 + 1000 gives 2147483647.
    const std::int64_t sum = std::int64_t(a) + b;
    if (sum > kMaxInt) return kMaxInt;
    if (sum < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(sum);
}

// Reads value `index` into `field` within [min, max]; false when it had to keep the default.
bool readField(const SaveData& data, std::size_t index, const char* name, std::int32_t min,
               std::int32_t max, std::int32_t& field) {
    const SaveValue* value = data.value(index);
    const auto n = value ? parseRecordNumber(value->text(), min, max) : std::nullopt;
    if (!n) {
        log::warn("player_stats {} '{}' is no number; using {}", name, value ? value->text() : "",
                  field);
        return false;
    }
    // A clamped number still counts as read, so the result stays true and only the log tells of
    // the repair.
    if (n->clamped)
        log::warn("player_stats {} {} is out of range; using {}", name, value->text(), n->value);
    field = n->value;
    return true;
}

}  // namespace

void PlayerStats::awake() {
    id = "player_stats";
    instance = this;
    SaveData record;
    if (SaveManager::Instance && SaveManager::Instance->TryGetSavedDataByID(id, record)) {
        log::info("Load Player stats");
        LoadVariables(record);
    } else {
        SaveVariables();
    }
    showMoney();
    if (IEconomyHud* hud = findEconomyHud(gameObject().scene())) hud->SetLevelTexts(playerLevel);
}

void PlayerStats::showMoney() const {
    if (IEconomyHud* hud = findEconomyHud(gameObject().scene())) hud->SetMoneyText(Money);
}

void PlayerStats::ChangeMoneyCount(std::int32_t amount) {
    Money = saturatingAdd(Money, amount);
    showMoney();
}

void PlayerStats::ChangeMoneyCountSave(std::int32_t amount) {
    ChangeMoneyCount(amount);
    SaveVariables();
}

void PlayerStats::ChangeLevel() {
    playerLevel = saturatingAdd(playerLevel, 1);
    playerScene = nextLevelScene(playerScene);
    SaveVariables();
}

void PlayerStats::SaveVariables() {
    if (!SaveManager::Instance) return;
    // The order is the record's format: LoadVariables reads these from positions 0, 1 and 2, and
    // savedLevelScene relies on position 2 as well.
    SaveManager::Instance->AddToSavedData(SaveData(id, {playerLevel, Money, playerScene}));
}

bool PlayerStats::LoadVariables(const SaveData& data) {
    id = data.GetID();
    bool sound = readField(data, 0, "level", 1, kMaxInt, playerLevel);
    // readField stands left of && so that it runs even after a bad level; swapped, the money would
    // then stay unread.
    sound = readField(data, 1, "money", 0, kMaxInt, Money) && sound;
    const SavedScene saved = savedLevelScene(data);
    if (!saved.sound)
        log::warn("player_stats scene '{}' names no level scene; using {}",
                  data.value(2) ? data.value(2)->text() : "", saved.scene);
    playerScene = saved.scene;
    sound = saved.sound && sound;
    return sound;
}

}  // namespace rf
