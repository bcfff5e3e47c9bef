#pragma once
// One block of the wall: a rectangle of grid cells whose hit points come from its difficulty.
// Each hit takes hit points off, shows the version of the block for its new destruction level,
// darkens it and gives the block a short punch and flash. At zero hit points the block loses
// its record and is destroyed; a block tagged "Dynamite" is the trigger of a charge instead and
// blows it on every hit.
//
// A block template's direct children are its versions in order of destruction level (children
// tagged "holder" are skipped); a version's first child, when it has one, is its fragments
// object.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "persistence/save_able.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "wall/difficulty.h"
#include "wall/object_number.h"

namespace rf {

struct Material;

inline constexpr const char* kDynamiteTag = "Dynamite";
inline constexpr const char* kHolderTag = "holder";

// The values of a block record, parsed and checked. Empty when a value is missing or does not
// parse, or when the difficulty is not one of the seven hit-point values.
struct RockRecord {
    std::string kind;
    Vec3 position{0.0f};
    Vec3 scale{1.0f};
    Difficulty difficulty = Difficulty::level_1;
    bool containsFragments = false;
};
std::optional<RockRecord> parseRockRecord(const SaveData& data);

// DestLvl_DeltaValue: the brightness (HSV value) of the shown version per destruction level;
// empty for level 0 and past level 5, which keep the colour they have.
std::optional<float> destructionBrightness(int destructionLevel);

class Rock : public ComponentImpl<Rock, Behaviour>, public ISaveAble {
public:
    // Set per template.
    std::int32_t rows = 1;  // height in cells, along y
    std::int32_t cols = 1;  // width in cells, along x
    float Chance = 1.0f;

    std::int32_t HP = 0;
    std::int32_t DestructionLvl = 0;
    std::int32_t current_hp = 0;
    Difficulty Dif_Type = Difficulty::level_1;
    bool contains_fragments = false;
    std::vector<Ref<GameObject>> DestroyedVersions;
    std::vector<Ref<GameObject>> Fragments;
    std::int32_t subtract = 1;
    std::string str_type;
    std::string _id;
    bool isDynmatieRock = false;

    void awake() override;
    void visitRefs(RefVisitor& v) override;

    void TakeDamage(std::int32_t damage);
    void SetDifficulty(Difficulty dest_type);
    void ChangeDestructionLevel(std::int32_t level);
    void ChangeHueValue(std::int32_t index_of_dest);
    void SetMaterial(const std::shared_ptr<Material>& mat);
    void SetFragmentsMaterial(const std::shared_ptr<Material>& material);
    void SetFragmentsActiveStatus(bool status);
    void SetID();
    const std::string& GetStrType();
    std::int32_t GetHp() const { return HP; }
    Difficulty GetDifficulty() const { return Dif_Type; }
    const std::vector<Ref<GameObject>>& GetDestroyedVersions() const { return DestroyedVersions; }

    std::string ID() const override { return _id; }
    void SaveVariables() override;
    // False, with the block left as it was, when the record is not a valid block record.
    bool LoadVariables(const SaveData& data) override;
    // Restores the block from a checked record.
    void Load(const std::string& id, const RockRecord& record);

    // The block's object number, taken on first use; a copy takes its own.
    std::int32_t objectNumber() { return objectNumber_.get(); }

private:
    void collectVersions();
    void blowCharge();
    void punchAndFlash();

    ObjectNumber objectNumber_;
};

// The last active direct child of a block's object: the version being shown.
GameObject* lastActiveChild(const GameObject& object);

}  // namespace rf
