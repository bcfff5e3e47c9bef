// A charge blown in each shipped level scene, headless, its burst followed frame by frame: the
// chunks it throws are of the rock of the charge's blocks, the layers go in their order (the
// core first, the smoke last and still there after the fire), every copy of the effect is gone
// a few seconds on, and the burst stays a handful of particles, cheap for a phone drawing on its
// processor.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_world.h"
#include "tests/support/shipped_scenes_headless.h"
#include "tests/support/temp_data_folder.h"
#include "wall/dynamite.h"
#include "wall/enviorment_manager.h"
#include "wall/rock.h"

namespace rf::content {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Three sticks blow together; the single orange burst before was 72 sprites.
constexpr std::size_t kMostParticles = 72;

class BlastBurst : public test::ShippedScenesHeadless<::testing::TestWithParam<int>> {
protected:
    void SetUp() override {
        startScenes({.width = 720, .height = 1280, .seed = 1});
        installRenderFrameHook();
        Engine::get().loadScene(GetParam());
        frames(30);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) Engine::get().tick(kFrame);
    }
    // The particle systems of the blast's copies, by the name of their object.
    static std::vector<ParticleSystem*> burst(const std::string& name) {
        std::vector<ParticleSystem*> out;
        const auto* world = Engine::get().activeScene()->findService<RenderWorld>();
        if (!world) return out;
        for (ParticleSystem* p : world->particleSystems())
            if (p->gameObject().name().rfind(name, 0) == 0) out.push_back(p);
        return out;
    }
    static std::size_t alive(const std::vector<ParticleSystem*>& systems) {
        std::size_t n = 0;
        for (const ParticleSystem* p : systems) n += p->particleCount();
        return n;
    }
    test::TempDataFolder data_{"rf_blast_burst"};
};

TEST_P(BlastBurst, ThrowsTheChargesRockLayerAfterLayerAndLeavesNothingBehind) {
    const EnviormentManager* wall = EnviormentManager::instance;
    ASSERT_TRUE(wall && !wall->InstantiatedDynamites.empty());
    Dynamite* charge = wall->InstantiatedDynamites.front().get();
    std::set<const Material*> rock;
    for (const Ref<Rock>& r : charge->GetRocks()) rock.insert(wall->materialOf(r->Dif_Type).get());
    charge->Blow();
    frames(1);

    const auto core = burst("blast_core");
    const auto fire = burst("blast_fire");
    const auto chunks = burst("blast_chunks");
    const auto smoke = burst("dynamite_blow");
    ASSERT_FALSE(core.empty());
    ASSERT_EQ(core.size(), fire.size());
    ASSERT_EQ(core.size(), chunks.size());
    ASSERT_EQ(core.size(), smoke.size());
    for (const ParticleSystem* p : chunks) {
        ASSERT_TRUE(p->material);
        EXPECT_TRUE(rock.count(p->material.get())) << "chunks of a rock the charge does not hold";
    }

    std::size_t most = 0;
    int coreGone = -1, fireGone = -1, smokeGone = -1;
    for (int frame = 1; frame < 240 && smokeGone < 0; ++frame) {
        most = std::max(most, alive(burst("blast_")) + alive(burst("dynamite_blow")));
        if (coreGone < 0 && alive(burst("blast_core")) == 0) coreGone = frame;
        if (fireGone < 0 && alive(burst("blast_fire")) == 0) fireGone = frame;
        if (smokeGone < 0 && burst("dynamite_blow").empty()) smokeGone = frame;
        frames(1);
    }
    EXPECT_LE(most, kMostParticles);
    // The core is a blink, the fire under a second; the smoke hangs on for a second after it.
    EXPECT_GT(coreGone, 0);
    EXPECT_LT(coreGone, 20);
    EXPECT_GT(fireGone, coreGone);
    EXPECT_LT(fireGone, 60);
    EXPECT_GT(smokeGone, fireGone + 60) << "the smoke went with the fire";
    // The copies destroy themselves: nothing of the blast is left in the scene.
    EXPECT_GT(smokeGone, 0) << "the blast's copies were still there after 4 s";
    EXPECT_TRUE(burst("blast_").empty());
}

INSTANTIATE_TEST_SUITE_P(LevelScenes, BlastBurst, ::testing::Values(1, 2, 3, 4));

}  // namespace
}  // namespace rf::content
