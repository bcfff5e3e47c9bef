// The gem shop in a small level: a save store, the player stats, a tray, a shop zone with its
// sell point and a stand-in customer whose tagged collider rides on a kinematic body, so that
// the physics engine delivers the zone's enter and stay calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/gem_shop.h"
#include "economy/player_stats.h"
#include "gems/gem.h"
#include "links/gem_shop_links.h"
#include "persistence/save_manager.h"
#include "platform/core/engine.h"
#include "platform/core/execution_order.h"
#include "platform/core/time.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "platform/tween/tween_engine.h"
#include "tests/support/engine_reset.h"
#include "tests/support/shop_customer_stand_in.h"
#include "tests/support/temp_data_folder.h"
#include "tray/tray.h"

namespace rf::test {
namespace {

class ShopCoins : public ComponentImpl<ShopCoins, Behaviour>, public IShopCoins {
public:
    int coins = 0;
    void InstantianteMoney() override { ++coins; }
};

class GemShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetEngine();
        TweenEngine::install();
        PhysicsWorld::install();
        ExecutionOrder::set<SaveManager>(-1000);
        ExecutionOrder::set<PlayerStats>(-900);
        ExecutionOrder::set<Tray>(-800);
    }
    void TearDown() override { resetEngine(); }

    void writeSave(const std::string& text) const { data_.writeSave(text); }
    std::string saveText() const { return data_.saveText(); }
    // The line of record `id` in the save file, empty when there is none.
    std::string savedLine(const std::string& id) const {
        for (const std::string& line : data_.saveLines())
            if (line.rfind(id + ";", 0) == 0) return line;
        return {};
    }

    // Builds the level and runs its first frame. The player stands in the zone, on the ground,
    // unless `inZone` is false.
    void loadLevel(std::int32_t money = 0, bool inZone = true) {
        Engine::get().registerScene(1, "shop level", [money, inZone](Scene& s) {
            s.createObject("save").addComponent<SaveManager>();
            s.createObject("stats").addComponent<PlayerStats>().Money = money;
            s.createObject("tray").addComponent<Tray>();
            s.createObject("coins").addComponent<ShopCoins>();

            GameObject& shop = s.createObject("shop");
            shop.addComponent<BoxCollider>().setSize(Vec3(4.0f));
            shop.getComponent<BoxCollider>()->setTrigger(true);
            GameObject& point = s.createObject("sell_point", &shop.transform());
            point.transform().setLocalPosition(Vec3(3.0f, 0.0f, 0.0f));
            GemShop& gemShop = shop.addComponent<GemShop>();
            gemShop.sell_point = &point.transform();
            gemShop.MoveSpeed = 10.0f;

            GameObject& player = s.createObject("player");
            player.transform().setPosition(inZone ? Vec3(0.0f, 0.5f, 0.0f) : Vec3(20, 0.5f, 0));
            player.addComponent<Rigidbody>().setKinematic(true);
            player.addComponent<ShopCustomerStandIn>();
            GameObject& model = s.createObject("model", &player.transform());
            model.setTag("Player");
            model.addComponent<BoxCollider>().setSize(Vec3(1.0f));
        });
        Engine::get().loadScene(1);
        Engine::get().tick(0.0f);
        scene_ = Engine::get().activeScene();
        shop_ = scene_->findComponent<GemShop>();
        customer_ = scene_->findComponent<ShopCustomerStandIn>();
        stats_ = scene_->findComponent<PlayerStats>();
        tray_ = scene_->findComponent<Tray>();
        coins_ = scene_->findComponent<ShopCoins>();
        ASSERT_TRUE(shop_ && customer_ && stats_ && tray_ && coins_);
    }

    // Hands the customer a gem of each kind, carried in this order, each with its save record.
    std::vector<Ref<Gem>> carry(std::initializer_list<GemType> kinds) {
        std::vector<Ref<Gem>> out;
        for (GemType kind : kinds) {
            GameObject& source = Engine::get().templates().createObject("gem");
            source.addComponent<Gem>().type = kind;
            GameObject& copy = scene_->instantiate(source, &customer_->transform());
            copy.transform().setLocalPosition(Vec3(0.0f, 1.0f, 0.0f));
            Gem* gem = copy.getComponent<Gem>();
            gem->SetID();
            gem->SaveVariables();
            customer_->gems.push_back(gem);
            out.push_back(gem);
        }
        return out;
    }

    // One frame holding exactly one physics step.
    static void step(int n = 1) {
        for (int i = 0; i < n; ++i) Engine::get().tick(Time::kFixedDeltaTime);
    }
    void moveCustomer(const Vec3& p) { customer_->transform().setPosition(p); }

    TempDataFolder data_{"rf_shop"};
    Scene* scene_ = nullptr;
    GemShop* shop_ = nullptr;
    ShopCustomerStandIn* customer_ = nullptr;
    PlayerStats* stats_ = nullptr;
    Tray* tray_ = nullptr;
    ShopCoins* coins_ = nullptr;
};

TEST_F(GemShopTest, SellsTheDearestFirstOnePerStepAndSavesWhenTheBatchLands) {
    writeSave("player_stats;1;500;1\n");
    loadLevel();
    const auto gems = carry({GemType::Red_Small, GemType::Green_Small, GemType::Green_Large});
    step();  // the enter step sells nothing
    ASSERT_EQ(shop_->count, 0);

    for (int n = 1; n <= 3; ++n) {
        step();
        EXPECT_EQ(shop_->count, n);
    }
    ASSERT_EQ(shop_->collected_gems.size(), 3u);
    EXPECT_EQ(shop_->collected_gems[0], gems[2]);
    EXPECT_EQ(shop_->collected_gems[1], gems[1]);
    EXPECT_EQ(shop_->collected_gems[2], gems[0]);

    // Money rises by each price as each gem lands, but reaches the file only with the last, in
    // the same write that takes the sold gems out of it.
    std::vector<std::string> ids;
    for (const Ref<Gem>& gem : gems) ids.push_back(gem->GetID());
    std::vector<std::int32_t> seen{stats_->Money};
    for (int frame = 0; frame < 200 && shop_->iter < shop_->count; ++frame) {
        step();
        if (stats_->Money != seen.back()) seen.push_back(stats_->Money);
        if (shop_->iter < shop_->count) {
            EXPECT_EQ(savedLine("player_stats"), "player_stats;1;500;1");
            EXPECT_EQ(savedLine("gem_shop"), "gem_shop;0");
            for (const std::string& id : ids) EXPECT_NE(savedLine(id), "") << id;
        }
    }
    for (const std::string& id : ids) EXPECT_EQ(savedLine(id), "") << id;
    EXPECT_EQ(seen, (std::vector<std::int32_t>{500, 600, 650, 660}));
    EXPECT_EQ(coins_->coins, 3);
    EXPECT_EQ(savedLine("player_stats"), "player_stats;1;660;1");
    EXPECT_EQ(savedLine("gem_shop"), "gem_shop;160");
    EXPECT_EQ(shop_->collectedMoney, 160);
    step();  // destruction is deferred to the end of the frame
    for (const Ref<Gem>& gem : gems) EXPECT_FALSE(gem.exists());
    EXPECT_TRUE(shop_->collected_gems.empty());
    EXPECT_TRUE(shop_->all_colleceted_gems.empty());
}

TEST_F(GemShopTest, EnteringResetsTheTrayCountAndStayingSellsOnlyOnTheGround) {
    struct Case {
        const char* name;
        bool onGround;
        bool carrying;
        float trayCountAfterStay;
    };
    const Case cases[] = {
        {"off the ground: nothing sold, the count left alone", false, true, 5.0f},
        {"nothing to sell: the count reset every step", true, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadLevel(0, false);
        carry({GemType::Red_Small});
        if (!c.carrying) customer_->gems.clear();
        customer_->onGround = c.onGround;
        const std::string before = saveText();

        tray_->collected_gem_count = 5.0f;
        moveCustomer(Vec3(0.0f, 0.5f, 0.0f));
        step();  // walking in resets the count whatever the player does next
        EXPECT_FLOAT_EQ(tray_->collected_gem_count, 0.0f);
        for (int n = 0; n < 3; ++n) {
            tray_->collected_gem_count = 5.0f;
            step();
            EXPECT_FLOAT_EQ(tray_->collected_gem_count, c.trayCountAfterStay);
        }
        EXPECT_EQ(shop_->count, 0);
        EXPECT_EQ(customer_->gems.size(), c.carrying ? 1u : 0u);
        step(30);
        EXPECT_EQ(saveText(), before);
        EXPECT_EQ(coins_->coins, 0);
        resetEngine();
    }
}

TEST_F(GemShopTest, WalkingInAndOutResetsTheTrayWithoutSelling) {
    loadLevel(0, false);
    carry({GemType::Red_Small});
    tray_->collected_gem_count = 7.0f;
    moveCustomer(Vec3(0.0f, 0.5f, 0.0f));
    step();
    moveCustomer(Vec3(20.0f, 0.5f, 0.0f));
    step(5);
    EXPECT_FLOAT_EQ(tray_->collected_gem_count, 0.0f);
    EXPECT_EQ(shop_->count, 0);
    EXPECT_EQ(customer_->gems.size(), 1u);
}

TEST_F(GemShopTest, AColliderWithoutThePlayerTagIsIgnored) {
    loadLevel(0, false);
    carry({GemType::Red_Small});
    scene_->find("model")->setTag("Untagged");
    tray_->collected_gem_count = 4.0f;
    moveCustomer(Vec3(0.0f, 0.5f, 0.0f));
    step(5);
    EXPECT_FLOAT_EQ(tray_->collected_gem_count, 4.0f);
    EXPECT_EQ(shop_->count, 0);
}

TEST_F(GemShopTest, APauseSavesTheGemsPaidSoFarAndTheGemInTheAirEndsItsBatch) {
    loadLevel();
    const auto gems = carry({GemType::Red_Small, GemType::Green_Large});
    const std::string firstId = gems[1]->GetID();
    const std::string secondId = gems[0]->GetID();
    gems[0]->transform().setLocalPosition(Vec3(0.0f, 1.0f, -20.0f));  // a long flight
    step(3);  // enter, then one sale per step
    ASSERT_EQ(shop_->count, 2);
    while (shop_->iter < 1) step();
    ASSERT_EQ(shop_->iter, 1);  // the second gem is still in the air
    ASSERT_NE(savedLine(firstId), "");
    ASSERT_EQ(savedLine("player_stats"), "player_stats;1;0;1");

    // The landed gem is paid: its money and its removal are saved together. The gem in the air
    // is not paid yet and stays in the file, so a quit now loses neither.
    Engine::get().applicationPause(true);
    EXPECT_EQ(savedLine(firstId), "");
    EXPECT_EQ(savedLine("player_stats"), "player_stats;1;100;1");
    EXPECT_EQ(savedLine("gem_shop"), "gem_shop;100");
    EXPECT_NE(savedLine(secondId), "");
    EXPECT_EQ(shop_->all_colleceted_gems.size(), 1u);

    const std::string afterPause = saveText();
    Engine::get().applicationPause(false);
    EXPECT_EQ(saveText(), afterPause);

    while (shop_->iter < shop_->count) step();
    EXPECT_EQ(savedLine("gem_shop"), "gem_shop;110");
    EXPECT_EQ(savedLine("player_stats"), "player_stats;1;110;1");
    EXPECT_EQ(savedLine(secondId), "");
    EXPECT_TRUE(shop_->all_colleceted_gems.empty());
    step();
    for (const Ref<Gem>& gem : gems) EXPECT_FALSE(gem.exists());
}

TEST_F(GemShopTest, LeavingTheLevelPaysTheCarriedGemsAtOnceAndSaves) {
    writeSave("player_stats;2;30;1\ngem_shop;70\n");
    loadLevel(0, false);
    const auto gems = carry({GemType::Green_Large, GemType::Yellow_Small, GemType::Yellow_Small});
    shop_->SellGemsOnLoadingLevel();
    EXPECT_EQ(stats_->Money, 430);
    EXPECT_EQ(savedLine("player_stats"), "player_stats;2;430;1");
    EXPECT_EQ(savedLine("gem_shop"), "gem_shop;70");
    EXPECT_EQ(shop_->collectedMoney, 70);
    step();
    EXPECT_EQ(customer_->gems.size(), 3u);
    for (const Ref<Gem>& gem : gems) EXPECT_TRUE(gem.exists());
}

TEST_F(GemShopTest, LeavingMidBatchPaysTheGemsInTheAirOnce) {
    loadLevel();
    const auto gems = carry({GemType::Yellow_Small, GemType::Green_Large});
    step(2);  // the 100 is in the air, the 150 still carried
    ASSERT_EQ(shop_->count, 1);
    ASSERT_EQ(shop_->iter, 0);
    customer_->onGround = false;  // the jump out of the level has begun
    shop_->SellGemsOnLoadingLevel();
    EXPECT_EQ(stats_->Money, 250);
    EXPECT_EQ(savedLine("player_stats"), "player_stats;1;250;1");
    step(60);
    EXPECT_EQ(stats_->Money, 250);
    EXPECT_EQ(shop_->iter, shop_->count);
    EXPECT_EQ(coins_->coins, 0);
    EXPECT_FALSE(gems[1].exists());
    EXPECT_TRUE(gems[0].exists());
}

TEST_F(GemShopTest, AGemLostAtAnyMomentOfItsFlightStillEndsTheBatch) {
    // The dearer gem's flight takes 17 frames; it is lost after each number of them.
    for (int lostAfter = 0; lostAfter <= 20; ++lostAfter) {
        SCOPED_TRACE(lostAfter);
        writeSave("");
        loadLevel();
        // A lift that keeps the gem off the target until its flight time is up.
        shop_->curve_y = AnimationCurve::constant(0.0f, 1.0f, 0.5f);
        const auto gems = carry({GemType::Red_Small, GemType::Green_Large});
        step(2);
        ASSERT_EQ(shop_->count, 1);
        step(lostAfter);
        // Gone before the flight resumes, as when something destroys it late in a frame.
        if (gems[1].exists()) {
            scene_->destroy(gems[1]->gameObject());
            scene_->flushDestroyed();
        }
        for (int frame = 0; frame < 100 && (shop_->count < 2 || shop_->iter < shop_->count);
             ++frame)
            step();
        EXPECT_EQ(shop_->iter, 2);
        const std::int32_t money = stats_->Money;
        EXPECT_TRUE(money == 10 || money == 110) << money;  // 110 once the 100 had landed
        EXPECT_EQ(savedLine("player_stats"), "player_stats;1;" + std::to_string(money) + ";1");
        EXPECT_EQ(savedLine("gem_shop"), "gem_shop;" + std::to_string(money));
        resetEngine();
    }
}

TEST_F(GemShopTest, TheRecordIsRestoredIntoTheLevelProgressOrWritten) {
    struct Case {
        const char* save;
        std::int32_t money;
        std::vector<std::int32_t> loaded;
        const char* line;
    };
    const Case cases[] = {
        {"", 0, {}, "gem_shop;0"},
        {"gem_shop;240\n", 240, {240}, "gem_shop;240"},
        {"gem_shop;lots\n", 0, {}, "gem_shop;0"},
        {"gem_shop\n", 0, {}, "gem_shop;0"},
        {"gem_shop;-5\n", 0, {0}, "gem_shop;-5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save);
        writeSave(c.save);
        loadLevel(0, false);
        EXPECT_EQ(shop_->collectedMoney, c.money);
        EXPECT_EQ(customer_->loadedMoney, c.loaded);
        EXPECT_EQ(savedLine("gem_shop"), c.line);
        EXPECT_EQ(GemShop::instance.get(), shop_);
        resetEngine();
    }
}

}  // namespace
}  // namespace rf::test
