#include "hud/hud_links.h"

#include <algorithm>

#include "economy/game_manager.h"
#include "economy/gem_shop.h"
#include "economy/player_stats.h"
#include "tray/tray.h"
#include "tray/tray_capacity.h"

namespace rf {

std::int32_t GameHudLinks::Money() const {
    return PlayerStats::instance ? PlayerStats::instance->GetMoneyCount() : 0;
}

std::optional<std::int32_t> GameHudLinks::ToolPowerAt(std::int32_t level) const {
    if (!GameManager::instance) return std::nullopt;
    const auto& table = GameManager::instance->UpgrdLvl_Power;
    const auto it = table.find(level);
    return it != table.end() ? std::optional<std::int32_t>(it->second) : std::nullopt;
}

std::optional<std::int32_t> GameHudLinks::TrayCapacityAt(std::int32_t level) const {
    if (level < 0 || level > kLastTrayLevel) return std::nullopt;
    return kTrayCapacity[std::size_t(level)];
}

bool GameHudLinks::TrayWidensAt(std::int32_t level) const {
    const Tray* tray = GameManager::instance ? GameManager::instance->tray.get() : nullptr;
    if (!tray) return false;
    const auto& levels = tray->UpgrdModelLevels;
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

std::int32_t GameHudLinks::ToolLevel() const {
    return GameManager::instance ? GameManager::instance->GetToolLvl() : 0;
}

std::int32_t GameHudLinks::TrayLevel() const {
    return GameManager::instance ? GameManager::instance->GetTrayUpgradeLevel() : 0;
}

std::int32_t GameHudLinks::GetToolUpgradePrice() const {
    return GameManager::instance ? GameManager::instance->GetToolUpgradePrice() : 0;
}

std::int32_t GameHudLinks::GetTrayUpgradePrice() const {
    return GameManager::instance ? GameManager::instance->GetTrayUpgradePrice() : 0;
}

// Without a game manager nothing can be bought, so both upgrades read as finished.
bool GameHudLinks::isToolMaxLevel() const {
    return !GameManager::instance || GameManager::instance->isToolMaxLevel();
}

bool GameHudLinks::isTrayMaxLevel() const {
    return !GameManager::instance || GameManager::instance->isTrayMaxLevel();
}

void GameHudLinks::UpgradeTool() {
    if (GameManager::instance) GameManager::instance->UpgradeTool();
}

void GameHudLinks::UpgradeTray() {
    if (GameManager::instance) GameManager::instance->UpgradeTray();
}

void GameHudLinks::LoadNextLevel() {
    if (GameManager::instance) GameManager::instance->LoadNextLevel();
}

void GameHudLinks::SellGemsOnLoadingLevel() {
    if (GemShop::instance) GemShop::instance->SellGemsOnLoadingLevel();
}

std::optional<Vec3> GameHudLinks::GemShopPosition() const {
    if (!GemShop::instance) return std::nullopt;
    return GemShop::instance->transform().position();
}

GameHudLinks& gameHudLinks() {
    static GameHudLinks links;
    return links;
}

}  // namespace rf
