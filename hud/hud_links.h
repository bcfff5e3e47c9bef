#pragma once
// What the HUD reads from the rest of the level and the calls its buttons make into it. The HUD
// holds these as interfaces so that its panels, buttons and effects run in a scene that has only
// a canvas (the tests, a level being assembled); gameHudLinks() answers them from the managers
// of the running level scene and does nothing where a manager is missing.
#include <cstdint>
#include <optional>

#include "platform/core/math.h"

namespace rf {

// The money and the two upgrades, as the upgrade panel shows and buys them.
class IHudEconomy {
public:
    virtual ~IHudEconomy() = default;
    virtual std::int32_t Money() const = 0;
    virtual std::int32_t ToolLevel() const = 0;
    virtual std::int32_t TrayLevel() const = 0;
    virtual std::int32_t GetToolUpgradePrice() const = 0;
    virtual std::int32_t GetTrayUpgradePrice() const = 0;
    virtual bool isToolMaxLevel() const = 0;
    virtual bool isTrayMaxLevel() const = 0;
    // What the tool hits for and what the tray holds at an upgrade level; none where the game
    // does not say (a stand-in economy), and the cards then leave the line out.
    virtual std::optional<std::int32_t> ToolPowerAt(std::int32_t) const { return std::nullopt; }
    virtual std::optional<std::int32_t> TrayCapacityAt(std::int32_t) const { return std::nullopt; }
    // Whether the tray's model widens on reaching an upgrade level.
    virtual bool TrayWidensAt(std::int32_t) const { return false; }
    // Buy one upgrade when the money suffices and rewrite the price label.
    virtual void UpgradeTool() = 0;
    virtual void UpgradeTray() = 0;
};

// The level change and the gem shop, as the next-level button and the flying coins use them.
class IHudLevel {
public:
    virtual ~IHudLevel() = default;
    // The level change proper: the jump, the next level and scene, the timer of the load.
    virtual void LoadNextLevel() = 0;
    // Sells what the player still carries and saves the money.
    virtual void SellGemsOnLoadingLevel() = 0;
    // Where the coins of a sale start; empty when the level has no shop.
    virtual std::optional<Vec3> GemShopPosition() const = 0;
};

// Both, over the instances of the running level scene.
class GameHudLinks final : public IHudEconomy, public IHudLevel {
public:
    std::int32_t Money() const override;
    std::int32_t ToolLevel() const override;
    std::int32_t TrayLevel() const override;
    std::int32_t GetToolUpgradePrice() const override;
    std::int32_t GetTrayUpgradePrice() const override;
    bool isToolMaxLevel() const override;
    bool isTrayMaxLevel() const override;
    std::optional<std::int32_t> ToolPowerAt(std::int32_t level) const override;
    std::optional<std::int32_t> TrayCapacityAt(std::int32_t level) const override;
    bool TrayWidensAt(std::int32_t level) const override;
    void UpgradeTool() override;
    void UpgradeTray() override;

    void LoadNextLevel() override;
    void SellGemsOnLoadingLevel() override;
    std::optional<Vec3> GemShopPosition() const override;
};

GameHudLinks& gameHudLinks();

}  // namespace rf
