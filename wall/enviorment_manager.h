#pragma once
// The owner of a level's rock wall. On a first visit it lays a grid of cells, places the
// charges, covers the rest with blocks of several sizes drawn by weight, fills every hole,
// varies the blocks' depth, grades them from soft at the bottom to hard at the top and saves
// them; on a later visit it rebuilds the saved wall instead.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "persistence/save_able.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "wall/anchor_search.h"
#include "wall/difficulty.h"
#include "wall/wall_cells.h"

namespace rf {

struct Material;
class Rock;
class Dynamite;

class EnviormentManager : public ComponentImpl<EnviormentManager, Behaviour>, public ISaveAble {
public:
    static inline EnviormentManager* instance = nullptr;
    // Scale() adds a draw from this range to each block's depth, in cells.
    static constexpr float kDepthGainMin = -0.2f;
    static constexpr float kDepthGainMax = 0.5f;

    // Set in the scene.
    Ref<GameObject> HitEffect;
    Ref<Rock> PointCell;
    Ref<GameObject> Holder;
    Ref<Transform> StartPoint;
    std::int32_t RocksCount = 0;
    std::int32_t DynamiteCount = 0;
    std::int32_t Rows = 0;  // cells along x
    std::int32_t Cols = 0;  // cells along y
    std::vector<Ref<Rock>> Rocks;
    std::vector<Ref<Rock>> AdditionalRocks;
    std::vector<Ref<Dynamite>> Dynamites;
    std::vector<Ref<GameObject>> dyn_detonator_holders;
    std::shared_ptr<Material> level_1_mat, level_2_mat, level_3_mat, level_4_mat, level_5_mat,
        level_6_mat, level_7_mat;
    // The hardness percentages of a fresh wall, one per difficulty. The game manager's
    // DifficultyChances are the source; until the game manager provides them, the level scene
    // hands in the level data's values here.
    std::function<std::vector<std::int32_t>()> DifficultyChances;

    // Taken from the reference cell on creation.
    float x_offset = 0.0f;
    float y_offset = 0.0f;

    std::vector<Ref<Rock>> InstantiatedRocks;
    std::vector<Vec3> Matrix;  // Rows x Cols cell centres, Matrix[x * Cols + y]
    WallCells Cell_Status;
    bool IsSnapped = false;
    std::map<Difficulty, std::shared_ptr<Material>> Difficulty_Material;
    std::vector<Ref<Dynamite>> InitDynamites;
    std::vector<Ref<Dynamite>> InstantiatedDynamites;
    std::string id = "enviorment_manager";
    bool isLoading = false;

    void awake() override;
    void onDestroy() override;
    void visitRefs(RefVisitor& v) override;

    bool IsCellFreeAt(int x, int y) const { return Cell_Status.isFreeAt(x, y); }
    void SetCellStatus(int x, int y, bool status) { Cell_Status.setStatus(x, y, status); }
    Vec3 cellCenter(int x, int y) const { return Matrix[std::size_t(x) * std::size_t(Cols) + y]; }

    void GenerateCells();
    void GenerateDynamite();
    void GenerateRocksByChance(const std::vector<Ref<Rock>>& _rocks);
    Rock* ChooseRockByChance(const std::vector<Ref<Rock>>& _rocks);
    void FillHoles();
    void Scale();
    void SetDifficulties(const std::vector<std::int32_t>& diff_count);

    const std::vector<Ref<Rock>>& GetRocks() const { return InstantiatedRocks; }
    void SetRockHolderStatus();

    void BlowDynamite(Dynamite& dynamite);
    Routine BlowRocks(std::vector<Ref<Rock>> _rocks, std::string _id);

    std::string ID() const override { return id; }
    void SaveVariables() override;
    bool LoadVariables(const SaveData&) override { return true; }
    void LoadSavedRocks();
    Rock* GetRockByID(const std::string& _id) const;

    // The material of a difficulty, or nullptr when the scene set none.
    std::shared_ptr<Material> materialOf(Difficulty d) const;
    // Whether the fill templates can close any single free cell: a 1 by 1 template with weight
    // and a positive number of attempts. Without it the fill loop could never end.
    bool canFillHoles() const;

private:
    void generate();
    // Block and charge records left by a fresh wall cut short before its marker was written.
    void dropUnfinishedWall();
    void parkDynamiteLayouts();
    void removeBlastedRock(Rock& rock);
    Vec3 halfCell() const;

    AnchorSearch anchors_;
};

}  // namespace rf
