#include "links/gem_shop_links.h"

#include "platform/core/scene.h"

namespace rf {

IShopCustomer* findShopCustomer(const GameObject& object) {
    return object.getComponentInParent<IShopCustomer>();
}

IShopCustomer* findShopCustomer(const Scene& scene) {
    return scene.findComponent<IShopCustomer>(true);
}

IShopCoins* findShopCoins(const Scene& scene) {
    return scene.findComponent<IShopCoins>(true);
}

}  // namespace rf
