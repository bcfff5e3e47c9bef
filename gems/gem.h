#pragma once
// One gem in the wall: its kind, the bounds it had when it was made, its record and its glow,
// which pulses for as long as the gem lives.
#include <cstdint>
#include <string>

#include "gems/gem_type.h"
#include "persistence/save_able.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "wall/world_boxes.h"

namespace rf {

class Gem : public ComponentImpl<Gem, Behaviour>, public ISaveAble {
public:
    // Set on the template and copied into every gem made from it.
    GemType type = GemType::Red_Small;

    WorldBox bounds;
    std::string id;
    std::string str_type;
    bool isCollectable = true;
    Ref<GameObject> blur;

    void awake() override;
    void visitRefs(RefVisitor& v) override { v(blur); }

    std::int32_t GetPrice() const;
    GemType GetGemType() const { return type; }
    // The bounds of the mesh when the gem was created; later moves do not change them.
    const WorldBox& GetBounds() const { return bounds; }
    void SetID();
    const std::string& GetID() const { return id; }
    std::string Get_StrType() const { return gemKindText(type); }
    // Dims the glow once the gem has been picked up.
    void DecreaseBlurSize();

    std::string ID() const override { return id; }
    void SaveVariables() override;
    // False, with the gem left as it was, when the position does not parse. A kind that is
    // neither a number nor a name leaves the template's kind.
    bool LoadVariables(const SaveData& saved_data) override;
};

}  // namespace rf
