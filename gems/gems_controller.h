#pragma once
// The level's gem manager. On a new level it spreads the level's gem budget over most of the
// wall's rocks, turns each rock's share into gems inside the rock and saves them; on a resumed
// level it restores the saved gems. During play it tells the player whether a gem is still
// covered by rock, and now and then puts a sparkle on a few gems.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "gems/gem.h"
#include "gems/gem_type.h"
#include "links/game_layers.h"
#include "persistence/save_able.h"
#include "platform/core/behaviour.h"
#include "platform/physics/layer_mask.h"

namespace rf {

class Rock;

class GemsController : public ComponentImpl<GemsController, Behaviour>, public ISaveAble {
public:
    static inline Ref<GemsController> instance;
    // Built anew, in kind order, by every controller at start-up.
    static inline std::map<GemType, std::int32_t> Type_Price;

    // Set in the scene. AllGems holds one template per kind, in kind order.
    std::vector<Ref<Gem>> AllGems;
    std::int32_t targeted_count = 0;
    Ref<GameObject> GemsHolder;
    LayerBits breakable_layer = LayerMask::bit(GameLayer::kBreakable);
    std::int32_t minChance = 80;
    std::int32_t maxChance = 90;
    Ref<GameObject> shine;

    std::vector<Ref<Gem>> Gems;
    std::vector<Ref<Gem>> InstantiatedGems;
    std::int32_t TotalMoney = 0;
    std::string id = "gems_controller";
    bool isLoading = false;
    float timer = 0.0f;

    void awake() override;
    void start() override;
    void update() override;
    void visitRefs(RefVisitor& v) override;

    // Spreads the level's budget over the wall and spawns the gems; nothing on a resumed level.
    void InstantiateGems();
    // The templates of the gems that make up `moneyCount` in `rock`; their value goes to
    // TotalMoney. A chosen kind without a template in play is left out with a log line, and
    // its price with it.
    std::vector<Ref<Gem>> GetGems(const Rock& rock, std::int32_t moneyCount);
    // True when no collider on breakable_layer overlaps the gem.
    bool IsGemCollectable(const Gem& gem) const;
    // The position in Gems of the first template of the gem's kind, -1 when none is in play.
    int GetIndexOfGem(const Gem& gem) const;
    std::int32_t GetTotalMoney() const { return TotalMoney; }
    void SellGem(const Gem& gem);

    std::string ID() const override { return id; }
    void SaveVariables() override;
    // False when the total does not parse; TotalMoney is then left as it was.
    bool LoadVariables(const SaveData& saved_data) override;

private:
    // On a resumed level, after its gems are restored: mends a total that they and the sales can
    // no longer pass, or makes a level with nothing to restore fresh so that the game manager
    // draws its gems (see saved_gems.h). Each mend is one write and a log line.
    void mendSavedGems(bool totalParsed);
    void restoreSavedGems();
    void sparkle();
    Gem* templateOf(GemType kind) const;
    Gem* spawn(const Gem& source, const Vec3& position, const Quat& rotation);
};

}  // namespace rf
