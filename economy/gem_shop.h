#pragma once
// The gem shop: a trigger zone on the ground. While the player stands in it on the ground, one
// carried gem per physics step, the most valuable first, flies to the sell point; each arrival
// pays the gem's price into the player's money and sends a coin to the money counter. A batch
// is a run of overlapping flights; when its last flight lands, the money, the shop's record
// (the money sold in this level) and the removal of the sold gems' records are saved in one
// write, and the batch's gems are destroyed. An app pause, which every way out of the game goes
// through, saves the gems paid so far in the same way.
#include <cstdint>
#include <string>
#include <vector>

#include "gems/gem.h"
#include "persistence/save_able.h"
#include "platform/anim/curve.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"

namespace rf {

class Tray;

class GemShop : public ComponentImpl<GemShop, Behaviour>, public ISaveAble {
public:
    static inline Ref<GemShop> instance;

    // A sold gem whose save record is still to be deleted. The ID is kept with it because the
    // gem may be destroyed before its record goes; `paid` once its price is in the money.
    struct SoldGem {
        Ref<Gem> gem;
        std::string id;
        bool paid = false;
    };

    std::string id = "gem_shop";
    Ref<Tray> tray;
    std::int32_t collectedMoney = 0;
    std::vector<Ref<Gem>> collected_gems;
    std::vector<SoldGem> all_colleceted_gems;

    // Set in the scene.
    Ref<Transform> sell_point;
    float MoveSpeed = 10.0f;
    AnimationCurve curve_y;

    std::int32_t count = 0;
    std::int32_t iter = 0;

    void awake() override;
    void start() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onApplicationPause(bool paused) override;
    void visitRefs(RefVisitor& v) override;

    Routine MoveToStackPos(Ref<GameObject> obj, Vec3 targetLocPos);
    void SellCollectedGems();
    // Pays out what the player still carries, and the gems still flying to the sell point,
    // then saves the money.
    void SellGemsOnLoadingLevel();
    // Saves the sales paid so far (money, shop record, removal of their gems' records).
    void DeleteData();

    std::string ID() const override { return id; }
    void SaveVariables() override;
    // False, with collectedMoney left as it was, when value 0 is missing or no number; a
    // negative amount comes back as 0.
    bool LoadVariables(const SaveData& saved_data) override;

private:
    void finishFlight(const Ref<Gem>& gem);
    void markPaid(const Ref<Gem>& gem);
    void commitSales();

    // Gems launched and not yet landed; paid out at once when the level is left mid-batch.
    std::vector<Ref<Gem>> inFlight_;
};

}  // namespace rf
