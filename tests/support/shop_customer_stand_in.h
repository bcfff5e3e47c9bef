#pragma once
// A shop customer without the player: the gems it carries are handed over from the last, and
// the money the shop pays back is noted.
#include <cstdint>
#include <vector>

#include "gems/gem.h"
#include "links/gem_shop_links.h"
#include "platform/core/behaviour.h"

namespace rf::test {

class ShopCustomerStandIn : public ComponentImpl<ShopCustomerStandIn, Behaviour>,
                            public IShopCustomer {
public:
    bool onGround = true;
    std::vector<Ref<Gem>> gems;
    std::vector<std::int32_t> loadedMoney;

    bool IsOnGround() const override { return onGround; }
    Gem* GetGem() override {
        if (gems.empty()) return nullptr;
        Gem* gem = gems.back().get();
        gems.pop_back();
        if (gem) gem->transform().setParent(nullptr, true);
        return gem;
    }
    const std::vector<Ref<Gem>>& GetCollectedGems() const override { return gems; }
    void LoadCollectedMoney(std::int32_t amount) override { loadedMoney.push_back(amount); }
    void visitRefs(RefVisitor& v) override { v(gems); }
};

}  // namespace rf::test
