/*
 * Creates the economy objects of a level scene, filling the stats from the parsed level data and
 * giving the manager the holders, tool templates and tray it works with. The returned pointers let
 * the caller attach the holders once the player exists.
 */
#include "content/economy/add_economy.h"

#include "content/economy/tool_models.h"
#include "economy/game_manager.h"
#include "economy/player_stats.h"
#include "platform/core/engine.h"
#include "tray/tray.h"

namespace rf::content {

EconomyParts addEconomy(Scene& scene, const EconomyLevelData& economy, const GemsLevelData& gems,
                        const std::vector<std::int32_t>& difficultyChances, Tray& tray) {
    EconomyParts parts;
    PlayerStats& stats = scene.createObject("PlayerStats").addComponent<PlayerStats>();
    stats.Money = economy.startingMoney;
    stats.Gem_Money = gems.gemMoney;
    parts.playerStats = &stats;

    parts.toolHolder = &scene.createObject("toolHolder");
    parts.toolHolder_2 = &scene.createObject("toolHolder_2");
    parts.handIkPoint = &scene.createObject("hand_ik_point");
    parts.handIkPoint->setActive(false);

    Scene& templates = Engine::get().templates();
    GameManager& game = scene.createObject("GameManager").addComponent<GameManager>();
    // Appended in band order, so ToolModels holds pickaxe, big pickaxe and drill at 0, 1 and 2;
    // the objects themselves stay in the template scene.
    for (GameObject* model : toolModelTemplates(templates)) game.ToolModels.push_back(model);
    game.toolHolder = parts.toolHolder;
    game.toolHolder_2 = parts.toolHolder_2;
    game.hand_ik_point = parts.handIkPoint;
    game.upgrade_particle = &toolUpgradeParticleTemplate(templates);
    game.DifficultyChances = difficultyChances;
    game.tray = &tray;
    parts.gameManager = &game;
    return parts;
}

}  // namespace rf::content
