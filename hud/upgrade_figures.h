#pragma once
// What one upgrade step gives, before and after, as the upgrade's showing tells it: the tool's
// power per hit or the gems the tray holds, from the tables the HUD reads through its view of
// the economy, and whether the step brings the tool's next model or the tray's wider one.
#include <cstdint>
#include <optional>
#include <string>

#include "hud/hud_links.h"

namespace rf {

enum class UpgradeKind { Tool, Tray };

struct UpgradeFigures {
    UpgradeKind kind = UpgradeKind::Tool;
    std::int32_t level = 0;  // the level just bought
    std::int32_t before = 0;
    std::int32_t after = 0;
    // The tool's model of this level (0 pickaxe, 1 big pickaxe, 2 drill), or how many times the
    // tray has widened by this level.
    int model = 0;
    bool newModel = false;  // this step brought that model
};

// The step that ended at `level`; none when the tables do not reach it.
std::optional<UpgradeFigures> upgradeFigures(const IHudEconomy& economy, UpgradeKind kind,
                                             std::int32_t level);
// "POWER 2 → 3" with the new figure at `shown` on its way from the old one; "POWER 2" alone, what
// there was, while nothing is shown yet.
std::string figureLine(const UpgradeFigures& figures, std::optional<std::int32_t> shown);
// "NEW DRILL", "WIDER TRAY", or the level bought: "TOOL LEVEL 3".
std::string titleLine(const UpgradeFigures& figures);

}  // namespace rf
