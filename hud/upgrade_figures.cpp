#include "hud/upgrade_figures.h"

#include <fmt/format.h>

#include "economy/upgrade_tables.h"

namespace rf {

namespace {

constexpr const char* kToolNames[] = {"PICKAXE", "BIG PICKAXE", "DRILL"};

int toolModelAt(std::int32_t level) {
    int model = 0;
    for (int k = 0; k < int(std::size(kToolModelLevels)); ++k)
        if (kToolModelLevels[k] <= level) model = k;
    return model;
}

}  // namespace

std::optional<UpgradeFigures> upgradeFigures(const IHudEconomy& economy, UpgradeKind kind,
                                             std::int32_t level) {
    const bool tool = kind == UpgradeKind::Tool;
    const auto at = [&](std::int32_t l) {
        return tool ? economy.ToolPowerAt(l) : economy.TrayCapacityAt(l);
    };
    const std::optional<std::int32_t> before = at(level - 1);
    const std::optional<std::int32_t> after = at(level);
    if (level < 1 || !before || !after) return std::nullopt;
    UpgradeFigures f;
    f.kind = kind;
    f.level = level;
    f.before = *before;
    f.after = *after;
    if (tool) {
        f.model = toolModelAt(level);
        f.newModel = f.model != toolModelAt(level - 1);
    } else {
        for (std::int32_t l = 1; l <= level; ++l)
            if (economy.TrayWidensAt(l)) ++f.model;
        f.newModel = economy.TrayWidensAt(level);
    }
    return f;
}

std::string figureLine(const UpgradeFigures& f, std::optional<std::int32_t> shown) {
    const char* what = f.kind == UpgradeKind::Tool ? "POWER" : "GEMS";
    if (!shown) return fmt::format("{} {}", what, f.before);
    return fmt::format("{} {} \u2192 {}", what, f.before, *shown);
}

std::string titleLine(const UpgradeFigures& f) {
    if (f.kind == UpgradeKind::Tool)
        return f.newModel ? fmt::format("NEW {}", kToolNames[f.model])
                          : fmt::format("TOOL LEVEL {}", f.level);
    return f.newModel ? std::string("WIDER TRAY") : fmt::format("TRAY LEVEL {}", f.level);
}

}  // namespace rf
