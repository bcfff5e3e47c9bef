#pragma once
// A charge: a ready-made group of blocks laid into the wall before the ordinary blocks. Its
// main block is tagged "Dynamite"; one hit on it blows the charge, and the wall then removes
// exactly the charge's own blocks, two per frame from the lowest up.
#include <cstdint>
#include <string>
#include <vector>

#include "persistence/save_able.h"
#include "platform/core/behaviour.h"
#include "wall/dynamite_layout.h"
#include "wall/object_number.h"
#include "wall/world_boxes.h"

namespace rf {

class Rock;
class Detonator;

class Dynamite : public ComponentImpl<Dynamite, Behaviour>, public ISaveAble {
public:
    static constexpr const char* str_type = "dynamite";

    // Set in the layout template.
    std::uint32_t BreakAbleLayer = 1u << 6;
    Ref<Rock> PointCell;
    Ref<Transform> start_min;
    Ref<Transform> end_max;
    Ref<Rock> DynamiteRock;
    std::int32_t index = 0;

    // Measured by InitiateDynamite.
    std::int32_t cols = 0;
    std::int32_t rows = 0;
    DynamiteCells DCell_status;
    WorldBox pointBounds;
    Vec3 startPos{0.0f};
    std::vector<Ref<Rock>> Rocks;

    std::string id;
    bool is_recreated = false;
    Ref<Detonator> detonator;

    void start() override;
    void visitRefs(RefVisitor& v) override;

    void InitiateDynamite();
    void SetID();
    Vec3 GetOffset() const;
    // Blows the charge; a charge blows once, later calls do nothing.
    void Blow();
    bool blown() const { return blown_; }

    std::string ID() const override { return id; }
    void SaveVariables() override;
    // False when the record has no main block value or its index does not parse.
    bool LoadVariables(const SaveData& saved_data) override;

    const DynamiteCells& GetCells() const { return DCell_status; }
    const std::vector<Ref<Rock>>& GetRocks() const { return Rocks; }
    Rock* GetMainRock() const;

private:
    void measureLayout();
    ObjectNumber objectNumber_;
    bool blown_ = false;
};

}  // namespace rf
