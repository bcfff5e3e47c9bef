#pragma once
// What the gem shop needs from the character that carries gems to it and from the HUD's coin
// flight. Both are small interfaces so that the shop runs in a scene without the player's or the
// HUD's code (the tests, a level being assembled). The customer must be a component on the
// object (or a parent of the object) whose collider walks into the shop; the player implements
// it. The coins are looked up in the shop's scene; a scene without them sells without coins.
#include <cstdint>
#include <vector>

#include "platform/core/object.h"

namespace rf {

class Gem;
class Scene;
class GameObject;

class IShopCustomer {
public:
    virtual ~IShopCustomer() = default;
    virtual bool IsOnGround() const = 0;
    // The last collected gem, taken off the list and out of its parent keeping its world pose;
    // nullptr when nothing is carried.
    virtual Gem* GetGem() = 0;
    virtual const std::vector<Ref<Gem>>& GetCollectedGems() const = 0;
    // The money of the gems already sold in this level, for the level progress.
    virtual void LoadCollectedMoney(std::int32_t amount) = 0;
};

class IShopCoins {
public:
    virtual ~IShopCoins() = default;
    // One coin from the shop to the money counter.
    virtual void InstantianteMoney() = 0;
};

// The customer owning `object`: a component on it or on one of its parents.
IShopCustomer* findShopCustomer(const GameObject& object);
IShopCustomer* findShopCustomer(const Scene& scene);
IShopCoins* findShopCoins(const Scene& scene);

}  // namespace rf
