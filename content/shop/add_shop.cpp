#include "content/shop/add_shop.h"

#include "camera/cutaway.h"
#include "camera/readable_sign.h"
#include "content/shop/model_parts.h"
#include "economy/gem_shop.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/world_text.h"

namespace rf::content {

namespace {

const Color kTimber = Color::hex(0x8a5a32);
const Color kCounter = Color::hex(0xc48a4e);
const Color kStripeA = Color::hex(0xe8423c);
const Color kStripeB = Color::hex(0xfff2dc);
const Color kChest = Color::hex(0x6b3f22);
const Color kGold = Color::hex(0xf2c230);

// The stall faces the camera (-z); x across, its back towards the wall.
void addStall(Scene& scene, Transform& root) {
    addPart(scene, root, "counter", share(makeBox(BoxShape{Vec3(2.8f, 1.1f, 1.2f), 0.06f})),
            kCounter, Vec3(0.0f, 0.55f, 1.2f));
    addPart(scene, root, "counter_top", share(makeBox(BoxShape{Vec3(3.0f, 0.12f, 1.4f), 0.03f})),
            kTimber, Vec3(0.0f, 1.16f, 1.2f));
    for (float x : {-1.4f, 1.4f})
        for (float z : {0.6f, 2.0f})
            addPart(scene, root, "post", share(makePrism(6, 0.09f, 3.0f)), kTimber,
                    Vec3(x, 1.5f, z));
    // The awning: alternating stripes sloping down towards the customers.
    constexpr int kStripes = 6;
    const float width = 3.4f / float(kStripes);
    for (int i = 0; i < kStripes; ++i) {
        const float x = -1.7f + width * (float(i) + 0.5f);
        addPart(scene, root, "awning", share(makeBox(Vec3(width, 0.08f, 2.2f))),
                i % 2 == 0 ? kStripeA : kStripeB, Vec3(x, 3.1f, 1.2f), Vec3(-14.0f, 0.0f, 0.0f));
    }
    GameObject& sign = scene.createObject("sign", &root);
    sign.transform().setLocalPosition(Vec3(0.0f, 3.75f, 0.3f));
    sign.addComponent<ReadableSign>();
    WorldText& text = sign.addComponent<WorldText>();
    text.text = "GEMS";
    text.fontSize = 0.8f;
    text.color = kGold;
    text.billboard = false;
}

void addChest(Scene& scene, Transform& root, const Vec3& sellPoint) {
    // At the default height of 1.6 the chest spans 1.0 to 1.5: its foot is sunk into the counter
    // top and the gems land 0.1 above its lid. A different sell point moves the chest but not the
    // counter.
    const Vec3 at = sellPoint - Vec3(0.0f, 0.35f, 0.0f);
    addPart(scene, root, "chest", share(makeBox(BoxShape{Vec3(1.2f, 0.5f, 0.8f), 0.05f})), kChest,
            at);
    // The band is 0.04 wider and deeper than the chest, so it stands out 0.02 on each side instead
    // of sharing its faces.
    addPart(scene, root, "chest_band", share(makeBox(Vec3(1.24f, 0.08f, 0.84f))), kGold,
            at + Vec3(0.0f, 0.18f, 0.0f));
}

}  // namespace

GemShop& addShop(Scene& scene, const ShopLevelData& data) {
    // Inactive while its fields are set, so that its creation call sees them all.
    GameObject& root = scene.createObject("GemShop");
    root.setActive(false);
    root.transform().setPosition(data.position);
    addStall(scene, root.transform());
    addChest(scene, root.transform(), data.sellPoint);
    root.addComponent<Cutaway>().collectParts();

    BoxCollider& zone = root.addComponent<BoxCollider>();
    zone.setSize(data.zoneSize);
    zone.setCenter(data.zoneCenter);
    zone.setTrigger(true);

    GameObject& point = scene.createObject("sell_point", &root.transform());
    point.transform().setLocalPosition(data.sellPoint);

    GemShop& shop = root.addComponent<GemShop>();
    shop.sell_point = &point.transform();
    shop.MoveSpeed = data.moveSpeed;
    shop.curve_y = data.curveY;
    root.setActive(true);
    return shop;
}

}  // namespace rf::content
