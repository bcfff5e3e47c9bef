// The shipped first scene, entered on the first level and on the same scene in later loops: the
// blocks take their hit points from their hardness alone, whatever the level number says.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "economy/player_stats.h"
#include "platform/core/engine.h"
#include "tests/support/shipped_scenes_headless.h"
#include "tests/support/temp_data_folder.h"
#include "wall/difficulty.h"
#include "wall/enviorment_manager.h"
#include "wall/rock.h"

namespace rf::test {
namespace {

struct Block {
    std::string kind;
    Difficulty difficulty;
    std::int32_t hp;
    std::int32_t step;
    bool operator==(const Block&) const = default;
};

struct LoopCase {
    int level;
    bool resumed;  // the level's wall rebuilt from its save rather than laid afresh
};

void PrintTo(const LoopCase& c, std::ostream* out) {
    *out << "level " << c.level << (c.resumed ? ", resumed" : ", fresh");
}

class HitPointsEveryLoop : public ShippedScenesHeadless<::testing::TestWithParam<LoopCase>> {
protected:
    // The blocks of scene 1 entered at `level` (a save holding only the player stats, as a
    // level change leaves it), in the order the wall laid them.
    std::vector<Block> enter(int level, bool resumed) {
        startScenes({.width = 540, .height = 960, .seed = 7});
        data_.writeSave("player_stats;" + std::to_string(level) + ";0;1\n");
        Engine::get().loadScene(1);
        Engine::get().tick(1.0f / 60.0f);
        if (resumed) {
            startScenes({.width = 540, .height = 960, .seed = 7});
            Engine::get().loadScene(1);
            Engine::get().tick(1.0f / 60.0f);
            EXPECT_TRUE(EnviormentManager::instance->isLoading);
        }
        EXPECT_EQ(PlayerStats::instance->playerLevel, level);
        std::vector<Block> out;
        for (const Ref<Rock>& r : EnviormentManager::instance->InstantiatedRocks)
            if (Rock* rock = r.get())
                out.push_back({rock->GetStrType(), rock->Dif_Type, rock->HP, rock->subtract});
        return out;
    }

    TempDataFolder data_{"rf_loops"};
};

TEST_P(HitPointsEveryLoop, EveryBlockHasTheHitPointsAndStepOfItsHardness) {
    const LoopCase c = GetParam();
    const std::vector<Block> first = enter(1, false);
    const std::vector<Block> later = enter(c.level, c.resumed);
    ASSERT_GT(first.size(), 50u);
    ASSERT_GT(later.size(), 50u);
    // A fresh wall on the same seed is the first level's, block for block; a rebuilt one holds
    // the charges' blocks apart from its list.
    if (!c.resumed) {
        ASSERT_EQ(later.size(), first.size());
    }
    bool harderThanTheFirstBand = false;
    for (std::size_t i = 0; i < later.size(); ++i) {
        const Block& b = later[i];
        EXPECT_EQ(b.hp, hitPoints(b.difficulty)) << "block " << i << ", " << b.kind;
        EXPECT_EQ(b.step, destructionStep(b.difficulty)) << "block " << i << ", " << b.kind;
        harderThanTheFirstBand |= b.difficulty != Difficulty::level_1;
        if (!c.resumed) {
            EXPECT_EQ(b, first[i]) << "block " << i;
        }
    }
    EXPECT_TRUE(harderThanTheFirstBand) << "the wall holds more than one hardness";
}

INSTANTIATE_TEST_SUITE_P(Levels, HitPointsEveryLoop,
                         ::testing::Values(LoopCase{1, true}, LoopCase{5, false}, LoopCase{5, true},
                                           LoopCase{9, false}, LoopCase{13, false},
                                           LoopCase{13, true}),
                         [](const auto& info) {
                             return "Level" + std::to_string(info.param.level) +
                                    (info.param.resumed ? "Resumed" : "Fresh");
                         });

}  // namespace
}  // namespace rf::test
