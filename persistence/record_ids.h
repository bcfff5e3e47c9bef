#pragma once
// The record IDs and kind strings of the save file. The first value of a block, gem and charge
// record is its kind string; the restore code of the wall and of the gems finds records by it.
#include <cstdint>
#include <string>
#include <string_view>

namespace rf::records {

inline constexpr char kPlayerStats[] = "player_stats";
inline constexpr char kGameManager[] = "game_manager";
inline constexpr char kTray[] = "tray";
inline constexpr char kGemShop[] = "gem_shop";
inline constexpr char kGemsController[] = "gems_controller";
inline constexpr char kEnviormentManager[] = "enviorment_manager";

inline constexpr char kDynamiteKind[] = "dynamite";
inline constexpr std::string_view kChargeIdPrefix = "d_";

// "rock_{0}_{1}" with the block's column and row counts.
std::string rockKind(int columns, int rows);
// "gem_{0}" with the name of the gem's kind, e.g. "gem_Red_Small".
std::string gemKind(std::string_view kindName);
// The ID of a block or gem: its object number in decimal.
std::string objectId(std::int32_t number);
// The ID of a charge: "d_" and its object number in decimal.
std::string chargeId(std::int32_t number);

}  // namespace rf::records
