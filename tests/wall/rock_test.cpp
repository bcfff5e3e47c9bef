/*
 * Tests one block at a time on a wall of a single cell, where the chances choose its difficulty.
 * TakeDamage lowers current_hp, derives the destruction level, shows the matching version and
 * starts the punch and flash, and at zero it also deletes the record and marks the block for
 * destruction. The tweens move only when a test updates TweenEngine, so colours read right after a
 * hit are the resting ones. The last tests take a block's record through saving and loading,
 * including records that must be refused.
 */
#include <gmock/gmock.h>

#include "platform/render/mesh_renderer.h"
#include "tests/wall/wall_fixture.h"

namespace rf::test {
namespace {

// The V of the colour in HSV, the part that falls as a block is damaged.
float brightness(const GameObject& version) {
    float h, s, v;
    rgbToHsv(version.getComponent<MeshRenderer>()->getColor(), h, s, v);
    return v;
}

// Returns -1 when no version is active. A second active one fails the test but the search goes on,
// so the result is then the last one found.
int shownVersion(const Rock& rock) {
    int shown = -1;
    for (std::size_t i = 0; i < rock.DestroyedVersions.size(); ++i)
        if (rock.DestroyedVersions[i]->activeSelf()) {
            EXPECT_EQ(shown, -1) << "two versions shown";
            shown = int(i);
        }
    return shown;
}

class RockTest : public WallTest {
protected:
    // A fresh level with one graded block, saved.
    Rock& oneBlock(std::vector<std::int32_t> chances, int versions = 5) {
        std::filesystem::remove(savePath());
        WallSetup setup;
        setup.rows = 1;
        setup.cols = 1;
        setup.rocksCount = 1;
        setup.rocks = {&makeRock(1, 1, 1.0f, versions)};
        setup.chances = std::move(chances);
        EnviormentManager& wall = loadLevel(setup);
        EXPECT_EQ(wall.InstantiatedRocks.size(), 1u);
        return *wall.InstantiatedRocks[0];
    }
};

// The level is the damage taken so far divided by the step, rounded down: 12 + 12 = 24 of 50 with
// a step of 10 gives level 2, and 25 more makes 49 and level 4, skipping 3. From level 1 on, the
// brightness is 0.8 less 0.05 per level, so level 4 has 0.6.
TEST_F(RockTest, HitsWalkTheDestructionLevelsAndDarkenTheShownVersion) {
    struct Step {
        int damage;
        int hpLeft;
        int level;
        float value;
    };
    struct Case {
        std::vector<std::int32_t> chances;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        // level_2: 50 hit points, 10 per level.
        {{0, 100}, {{12, 38, 1, 0.75f}, {12, 26, 2, 0.7f}, {25, 1, 4, 0.6f}}},
        // level_1: 5 hit points, 1 per level.
        {{100}, {{3, 2, 3, 0.65f}, {1, 1, 4, 0.6f}}},
        // level_7: 1600 hit points, 320 per level; a small hit stays on version 0 unchanged.
        {{0, 0, 0, 0, 0, 0, 100}, {{319, 1281, 0, -1.0f}, {1, 1280, 1, 0.75f}}},
    };
    for (const Case& c : cases) {
        Rock& rock = oneBlock(c.chances);
        // Read before any damage, since it is the reference for steps that stay on version 0.
        const float untouched = brightness(*rock.DestroyedVersions[0]);
        for (const Step& s : c.steps) {
            rock.TakeDamage(s.damage);
            EXPECT_EQ(rock.current_hp, s.hpLeft);
            EXPECT_EQ(rock.DestructionLvl, s.level);
            ASSERT_EQ(shownVersion(rock), s.level);
            const float expected = s.value < 0 ? untouched : s.value;
            EXPECT_NEAR(brightness(*rock.DestroyedVersions[std::size_t(s.level)]), expected, 1e-4f);
        }
    }
}

TEST_F(RockTest, HitToZeroOrBelowDeletesTheRecordAndDestroysTheBlock) {
    // After the first 4 of 5 points, a hit of 1 ends at 0 and a hit of 3 at -2; both have to count
    // as destroyed.
    for (int finalHit : {1, 3}) {  // exactly the hit points left, and past them
        Rock& rock = oneBlock({100});
        const std::string id = rock._id;
        // The Ref can be asked whether the block still exists. The plain reference cannot, and
        // must not be used once the frame has ended.
        Ref<Rock> ref = &rock;
        rock.TakeDamage(4);
        EXPECT_THAT(saveText(), ::testing::HasSubstr(id + ";rock_1_1;"));
        rock.TakeDamage(finalHit);
        EXPECT_LE(rock.current_hp, 0);
        EXPECT_THAT(saveText(), ::testing::Not(::testing::HasSubstr(id + ";")));
        EXPECT_TRUE(ref.exists());  // destruction waits for the end of the frame
        frame();
        EXPECT_FALSE(ref.exists());
    }
}

TEST_F(RockTest, LevelsPastTheLastVersionShowNothing) {
    Rock& rock = oneBlock({0, 100}, 3);
    // 35 points with a step of 10 give level 3, and the versions end at 2, so the old version is
    // hidden with none to replace it.
    rock.TakeDamage(35);  // level 3 of a block with versions 0 to 2
    EXPECT_EQ(rock.DestructionLvl, 3);
    EXPECT_EQ(shownVersion(rock), -1);
}

TEST_F(RockTest, PunchAndFlashReturnToTheStartingLook) {
    Rock& rock = oneBlock({0, 100});
    rock.TakeDamage(12);
    GameObject& shown = *rock.DestroyedVersions[1];
    const Color dark = shown.getComponent<MeshRenderer>()->getColor();
    // Colour and scale are taken after the hit but before any tween update, so they are the values
    // that both effects must come back to.
    const Vec3 scale = rock.transform().localScale();
    TweenEngine::get().update(0.0125f);  // early in the flash, mid-swing in the punch
    EXPECT_GT(brightness(shown), 0.75f);
    EXPECT_NE(rock.transform().localScale(), scale);
    // 30 updates of 0.02 add 0.6 seconds, by which time both effects have finished.
    for (int i = 0; i < 30; ++i) TweenEngine::get().update(0.02f);
    EXPECT_NEAR(brightness(shown), 0.75f, 1e-4f);
    EXPECT_EQ(shown.getComponent<MeshRenderer>()->getColor(), dark);
    EXPECT_NEAR(rock.transform().localScale().z, scale.z, 1e-5f);
}

TEST_F(RockTest, RecordRoundTripsIntoAFreshCopyWithFullHitPoints) {
    Rock& rock = oneBlock({0, 0, 100});
    // Values with three decimals show the rounding in the record: 1.234 is written as 1.23 and
    // 1.337 as 1.34.
    rock.transform().setPosition(Vec3(1.234f, -2.5f, 3.0f));
    rock.transform().setLocalScale(Vec3(1.0f, 1.0f, 1.337f));
    rock.SetFragmentsActiveStatus(true);
    // Leaves 95 of 125 points. The record still says 125, because that field stores the full hit
    // points that identify the difficulty.
    rock.TakeDamage(30);
    rock.SaveVariables();
    SaveData saved;
    // The held record is the first write; the line in the file carries the new values.
    const std::vector<std::string> lines = fileLines(savePath());
    const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
        // Finding the text at position 0 means that the line starts with this ID.
        return l.rfind(rock._id + ";", 0) == 0;
    });
    ASSERT_NE(line, lines.end());
    EXPECT_EQ(*line, rock._id + ";rock_1_1;(1.23, -2.50, 3.00);(1.00, 1.00, 1.34);125;True");

    GameObject& copy = Engine::get().activeScene()->instantiate(rock.gameObject());
    Rock& fresh = *copy.getComponent<Rock>();
    EXPECT_NE(fresh._id, rock._id);
    SaveData record(rock._id,
                    {"rock_1_1", "(1.23, -2.50, 3.00)", "(1.00, 1.00, 1.34)", "125", "true"});
    // Set to the opposite of the record, so the final true can only have come from loading.
    fresh.SetFragmentsActiveStatus(false);
    ASSERT_TRUE(fresh.LoadVariables(record));
    EXPECT_EQ(fresh._id, rock._id);
    EXPECT_EQ(fresh.transform().position(), Vec3(1.23f, -2.5f, 3.0f));
    EXPECT_EQ(fresh.transform().localScale(), Vec3(1.0f, 1.0f, 1.34f));
    EXPECT_EQ(fresh.GetDifficulty(), Difficulty::level_3);
    EXPECT_EQ(fresh.current_hp, 125);
    EXPECT_EQ(fresh.subtract, 25);
    EXPECT_TRUE(fresh.contains_fragments);
    EXPECT_EQ(fresh.DestroyedVersions[0]->getComponent<MeshRenderer>()->sharedMaterial(),
              materials_[2]);
}

TEST_F(RockTest, RecordsWithUnknownDifficultiesOrDamagedValuesAreRefused) {
    // One flaw per record: hit points that match no level, a word for a number, a vector with two
    // components, a flag that is neither true nor false, and a missing last field.
    const SaveData bad[] = {
        {"7", {"rock_1_1", "(0, 0, 0)", "(1, 1, 1)", "51", "True"}},
        {"7", {"rock_1_1", "(0, 0, 0)", "(1, 1, 1)", "many", "True"}},
        {"7", {"rock_1_1", "(0, 0)", "(1, 1, 1)", "50", "True"}},
        {"7", {"rock_1_1", "(0, 0, 0)", "(1, 1, 1)", "50", "yes"}},
        {"7", {"rock_1_1", "(0, 0, 0)", "(1, 1, 1)", "50"}},
    };
    Rock& rock = oneBlock({0, 100});
    const std::string id = rock._id;
    for (const SaveData& record : bad) {
        EXPECT_FALSE(rock.LoadVariables(record));
        // A refused record must leave the block's identity and hit points as they were, although
        // each record carries the different ID 7.
        EXPECT_EQ(rock._id, id);
        EXPECT_EQ(rock.HP, 50);
    }
}

}  // namespace
}  // namespace rf::test
