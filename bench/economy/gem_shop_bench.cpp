#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "economy/gem_shop.h"
#include "economy/player_stats.h"
#include "gems/gem.h"
#include "links/gem_shop_links.h"
#include "persistence/save_manager.h"
#include "platform/core/data_folder.h"
#include "platform/core/engine.h"
#include "platform/core/execution_order.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_colliders.h"
#include "platform/tween/tween_engine.h"
#include "tests/support/shop_customer_stand_in.h"

namespace rf {
namespace {

// Selling a full tray of 91 gems, from walking into the shop until the batch has landed and
// been saved; the frames of the sale are reported as a counter, so time / frames is the cost of
// one frame with up to a few dozen gems in the air.
void BM_GemShopSellsAFullTray(benchmark::State& state) {
    std::string pattern = "/tmp/rf_shop_bench_XXXXXX";
    if (!::mkdtemp(pattern.data()) || !setDataFolder(pattern)) {
        state.SkipWithError("no data folder");
        return;
    }
    Engine& engine = Engine::get();
    TweenEngine::install();
    PhysicsWorld::install();
    ExecutionOrder::set<SaveManager>(-1000);
    ExecutionOrder::set<PlayerStats>(-900);
    engine.registerScene(1, "shop", [](Scene& s) {
        s.createObject("save").addComponent<SaveManager>();
        s.createObject("stats").addComponent<PlayerStats>();
        GameObject& shop = s.createObject("shop");
        BoxCollider& zone = shop.addComponent<BoxCollider>();
        zone.setSize(Vec3(4.0f));
        zone.setTrigger(true);
        GameObject& point = s.createObject("sell_point", &shop.transform());
        point.transform().setLocalPosition(Vec3(3.0f, 1.0f, 1.0f));
        GemShop& gemShop = shop.addComponent<GemShop>();
        gemShop.sell_point = &point.transform();
        gemShop.MoveSpeed = 9.0f;
        gemShop.curve_y = AnimationCurve({{0.0f, 0.0f}, {0.2f, 0.2f}, {0.6f, 0.0f}});
        GameObject& player = s.createObject("player");
        player.addComponent<Rigidbody>().setKinematic(true);
        player.addComponent<test::ShopCustomerStandIn>();
        GameObject& model = s.createObject("model", &player.transform());
        model.setTag("Player");
        model.addComponent<BoxCollider>().setSize(Vec3(1.0f));
    });
    GameObject& source = engine.templates().createObject("gem");
    source.addComponent<Gem>().type = GemType::Yellow_Small;
    std::int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine.loadScene(1);
        engine.tick(0.0f);
        Scene& scene = *engine.activeScene();
        test::ShopCustomerStandIn& player = *scene.findComponent<test::ShopCustomerStandIn>();
        for (int i = 0; i < 91; ++i) {
            GameObject& gem = scene.instantiate(source, &player.transform());
            gem.transform().setLocalPosition(Vec3(0.0f, 1.0f + 0.01f * float(i), 0.0f));
            player.gems.push_back(gem.getComponent<Gem>());
        }
        GemShop& shop = *GemShop::instance;
        state.ResumeTiming();
        while (shop.count < 91 || shop.iter < shop.count) {
            engine.tick(Time::kFixedDeltaTime);
            ++frames;
        }
    }
    state.counters["frames"] =
        benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    engine.shutdown();
    RoutineScheduler::get().clear();
    TweenEngine::get().killAll();
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
}
BENCHMARK(BM_GemShopSellsAFullTray)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rf
