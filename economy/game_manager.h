#pragma once
// The tool and the upgrade shop: the tool's level, its damage per hit and its model in the
// character's hand, the prices of tool and tray upgrades, the tool's record, and the tool's
// moves between the hand, the rest holder and the upgrade tent's pose. It also carries the
// wall's hardness percentages, the ground and the build index of the running level scene.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "economy/upgrade_tables.h"
#include "persistence/save_able.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace rf {

class Tray;

class GameManager : public ComponentImpl<GameManager, Behaviour>, public ISaveAble {
public:
    std::string _id = "game_manager";
    static inline Ref<GameManager> instance;

    // The next-level button's level change: the character jumps, the player stats move on,
    // and half a second later the HUD loads the next of the four level scenes.
    void LoadNextLevel();

    Ref<GameObject> Ground;
    std::int32_t ToolStrength = 1;
    std::int32_t Tool_lvl = 0;
    std::map<int, int> UpgrdLvl_Power = makeToolPowerTable();
    std::map<int, int> Tool_UpgrdLvl_Price = makeToolPriceTable();
    std::map<int, int> Tray_UpgrdLvl_Price = makeTrayPriceTable();
    // Set in the scene: pickaxe, big pickaxe, drill.
    std::vector<Ref<GameObject>> ToolModels;
    Ref<GameObject> toolHolder;
    Ref<GameObject> toolHolder_2;
    std::map<int, Ref<GameObject>> Lvl_ToolModels;
    Ref<GameObject> currentTool;
    std::vector<std::int32_t> DifficultyChances;
    std::int32_t currentLvlIndex = 0;
    Ref<GameObject> upgrade_particle;
    Ref<Tray> tray;
    Ref<GameObject> hand_ik_point;
    // The hand's IK chain solver, a component on toolHolder; on only at the upgrade tent.
    Ref<Behaviour> hand_ik;
    bool is_tool_color_tween_running = false;

    void awake() override;
    void start() override;
    void visitRefs(RefVisitor& v) override;

    void UpgradeTool();
    void UpgradeTray();
    std::int32_t GetToolStrength() const { return ToolStrength; }
    std::int32_t GetToolLvl() const { return Tool_lvl; }
    std::int32_t GetTrayUpgradeLevel() const;
    std::int32_t GetToolUpgradePrice() const { return priceAt(Tool_UpgrdLvl_Price, Tool_lvl); }
    std::int32_t GetTrayUpgradePrice() const;
    bool isToolMaxLevel() const { return !Tool_UpgrdLvl_Price.count(Tool_lvl + 1); }
    bool isTrayMaxLevel() const { return !Tray_UpgrdLvl_Price.count(GetTrayUpgradeLevel() + 1); }

    void SetTool();
    // True: into the hand, turned for climbing; false: onto the rest holder.
    void SetToolUsable(bool status);
    // Over `seconds` from where it is; with 0 at once, stopping any move still under way.
    void MoveToolTo(Transform& targetParent, const Vec3& rot, float seconds = 0.1f);
    void SetIKActive(bool status);

    std::string ID() const override { return _id; }
    void SaveVariables() override;
    // A level outside the damage table comes back clamped into it, a level that is no number
    // as 0, a scale that is no vector or not a plausible size leaves the model's own. Each
    // repair is logged; false when a default had to stand in.
    bool LoadVariables(const SaveData& saved_data) override;

private:
    void spawnModel(const GameObject& model);
    void flashTool();
    void showPrices() const;
};

}  // namespace rf
