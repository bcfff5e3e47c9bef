#pragma once
// The order the level scenes built from the shipped level data need: the save store first, the
// player stats and then the game manager right after it (see add_economy.h), and the gem
// controller's first-frame call before the game manager's (see add_gems.h).
#include "economy/game_manager.h"
#include "economy/player_stats.h"
#include "gems/gems_controller.h"
#include "persistence/save_manager.h"
#include "platform/core/execution_order.h"
#include "tray/tray.h"
#include "wall/enviorment_manager.h"

namespace rf::test {

inline void setLevelSceneOrder() {
    ExecutionOrder::set<SaveManager>(-1000);
    ExecutionOrder::set<PlayerStats>(-900);
    ExecutionOrder::set<GemsController>(-895);
    ExecutionOrder::set<GameManager>(-890);
    ExecutionOrder::set<Tray>(-800);
    ExecutionOrder::set<EnviormentManager>(-500);
}

}  // namespace rf::test
