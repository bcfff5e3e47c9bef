/*
 * Loads a wall, lets it write its save, then loads again with the same setup and checks that the
 * second wall is rebuilt from the file. Blocks and charges are matched by ID, which survives the
 * trip, and what is expected is copied out of the first wall before the second load. Between the
 * two loads a test may break blocks, append damaged lines or reset the file, so the save is the
 * one thing that links the walls.
 */
#include <gmock/gmock.h>

#include <map>

#include "platform/core/random.h"
#include "tests/wall/wall_fixture.h"

namespace rf::test {
namespace {

// The properties of a block that its record must bring back; remaining hit points are left out
// because they are not saved.
struct Seen {
    std::string kind;
    Vec3 position;
    Difficulty difficulty;
    bool fragments;
};

std::map<std::string, Seen> standing(const EnviormentManager& wall) {
    std::map<std::string, Seen> out;
    for (const Ref<Rock>& r : wall.InstantiatedRocks) {
        Rock* rock = r.get();
        // Skips blocks that have no record to come back from: those gone or about to go, and
        // ungraded ones, whose HP is 0.
        if (!rock || rock->isDestroyPending() || rock->HP == 0) continue;
        out[rock->_id] = {rock->GetStrType(), rock->transform().position(), rock->GetDifficulty(),
                          rock->contains_fragments};
    }
    return out;
}

// Records hold two decimals, so a generated position has to be rounded the same way before an
// exact comparison: 1.234 becomes 123 after scaling and rounding, then 1.23.
Vec3 rounded(const Vec3& v) {
    return glm::round(v * 100.0f) / 100.0f;
}

class RebuildTest : public WallTest {
protected:
    // Call it once per test and pass the same setup to each load. The setup holds plain pointers
    // to its templates, so they have to outlive every load that uses it.
    WallSetup mixedWall() {
        WallSetup setup;
        setup.rows = 8;
        setup.cols = 10;
        setup.rocksCount = 30;
        setup.dynamiteCount = 2;
        setup.rocks = {&makeRock(1, 1, 4.0f), &makeRock(2, 1, 3.0f), &makeRock(1, 2, 2.0f),
                       &makeRock(2, 2, 1.0f)};
        setup.fill = {&makeRock(1, 1, 3.0f), &makeRock(2, 1, 1.0f)};
        setup.charges = {&makeCharge({{0, 0}, {1, 0}, {0, 1}}, 0, {1, 1}, 0),
                         &makeCharge({{0, 0}, {0, 1}, {0, 2}}, 1, {0, 2}, 1)};
        setup.detonators = {&makeDetonator(nullptr), &makeDetonator(nullptr)};
        // The two detonators need different names, because a later lookup by name is how a test
        // tells which layout's detonator was attached.
        setup.detonators[1]->setName("detonator1");
        // The chances add up to 100, so the bands reach the top of the wall.
        setup.chances = {20, 20, 15, 15, 10, 10, 10};
        return setup;
    }
};

TEST_F(RebuildTest, SameBlocksComeBackAtTheirPlacesWithTheirDifficultiesExceptBrokenOnes) {
    Random::seedGlobal(11);
    const WallSetup setup = mixedWall();
    EnviormentManager& fresh = loadLevel(setup);
    EXPECT_FALSE(fresh.isLoading);
    ASSERT_EQ(fresh.InstantiatedDynamites.size(), 2u);
    std::map<std::string, Seen> expected = standing(fresh);
    // Break two ordinary blocks before leaving.
    int broken = 0;
    for (const Ref<Rock>& r : fresh.InstantiatedRocks) {
        // Blocks of a charge are passed over because damaging one could set the charge off and
        // take further blocks with it. Ungraded blocks have no record whose removal could be
        // checked.
        if (broken == 2 || r->isDynmatieRock || r->HP == 0) continue;
        expected.erase(r->_id);
        // Far above the hit points of any level used here, so one hit is enough whatever the
        // difficulty.
        r->TakeDamage(100000);
        ++broken;
    }
    // Destruction waits for the end of the frame, so the file is read after it has run.
    frame();
    const std::string file = saveText();

    EnviormentManager& rebuilt = loadLevel(setup);
    EXPECT_TRUE(rebuilt.isLoading);
    // Empty means that no grid was set up at all, unlike a full grid, which has cells but a free
    // count of 0. A rebuild takes positions from the records and needs no search for anchors.
    EXPECT_TRUE(rebuilt.Cell_Status.empty());
    const std::map<std::string, Seen> back = standing(rebuilt);
    ASSERT_EQ(back.size(), expected.size());
    for (const auto& [id, seen] : expected) {
        auto it = back.find(id);
        ASSERT_NE(it, back.end()) << id;
        EXPECT_EQ(it->second.kind, seen.kind) << id;
        EXPECT_EQ(it->second.position, rounded(seen.position)) << id;
        EXPECT_EQ(it->second.difficulty, seen.difficulty) << id;
        EXPECT_EQ(it->second.fragments, seen.fragments) << id;
    }
    // Whole again, and nothing written while rebuilding.
    for (const Ref<Rock>& r : rebuilt.InstantiatedRocks) EXPECT_EQ(r->current_hp, r->HP);
    EXPECT_EQ(saveText(), file);
}

TEST_F(RebuildTest, ChargesComeBackOnTheirMainBlocksWithTheirDetonators) {
    Random::seedGlobal(5);
    const WallSetup setup = mixedWall();
    EnviormentManager& fresh = loadLevel(setup);
    // Copied as plain values, so the comparison does not depend on objects of the first wall.
    std::map<std::string, std::pair<std::string, int>> charges;  // id -> main block, layout
    for (const Ref<Dynamite>& d : fresh.InstantiatedDynamites)
        charges[d->id] = {d->DynamiteRock->_id, d->index};
    ASSERT_FALSE(charges.empty());

    EnviormentManager& rebuilt = loadLevel(setup);
    std::size_t found = 0;
    for (const Ref<Rock>& r : rebuilt.InstantiatedRocks) {
        // A rebuilt charge is a component on its main block's own object, so it is looked for
        // there.
        Dynamite* d = r->gameObject().getComponent<Dynamite>();
        if (!d) continue;
        ++found;
        ASSERT_TRUE(charges.count(d->id)) << d->id;
        EXPECT_EQ(r->_id, charges[d->id].first);
        EXPECT_EQ(d->index, charges[d->id].second);
        EXPECT_TRUE(d->is_recreated);
        EXPECT_TRUE(r->gameObject().compareTag(kDynamiteTag));
        EXPECT_FALSE(r->contains_fragments);
        EXPECT_EQ(d->DynamiteRock.get(), r.get());
        // The detonator of the charge's layout sits on the main block.
        const std::string detonator = d->index == 0 ? "detonator" : "detonator1";
        EXPECT_NE(r->transform().find(detonator), nullptr);
    }
    EXPECT_EQ(found, charges.size());

    // A rebuilt charge still blows.
    frame();
    Rock* main = nullptr;
    for (const Ref<Rock>& r : rebuilt.InstantiatedRocks)
        if (r->gameObject().getComponent<Dynamite>()) main = r.get();
    ASSERT_NE(main, nullptr);
    Dynamite& charge = *main->gameObject().getComponent<Dynamite>();
    // Copied now so that the file check after the blow does not have to read the component.
    const std::string chargeId = charge.id;
    // A single point of damage to the main block is enough to blow the charge, however many hit
    // points the block has.
    main->TakeDamage(1);
    EXPECT_TRUE(charge.blown());
    for (int f = 0; f < 30; ++f) frame();
    // The separator keeps a longer ID from matching: d_12 is also the beginning of d_123.
    EXPECT_THAT(saveText(), ::testing::Not(::testing::HasSubstr(chargeId + ";")));

    // A blown charge does not come back.
    EnviormentManager& again = loadLevel(setup);
    for (const Ref<Rock>& r : again.InstantiatedRocks) {
        if (Dynamite* d = r->gameObject().getComponent<Dynamite>()) {
            EXPECT_NE(d->id, chargeId);
        }
    }
}

TEST_F(RebuildTest, DamagedOrUnknownRecordsAreSkippedAndTheRestOfTheWallComesBack) {
    Random::seedGlobal(3);
    const WallSetup setup = mixedWall();
    EnviormentManager& fresh = loadLevel(setup);
    const std::size_t good = standing(fresh).size();
    std::string plain;  // a block that belongs to no charge
    for (const Ref<Rock>& r : fresh.InstantiatedRocks)
        if (!r->isDynmatieRock && r->HP > 0) plain = r->_id;
    {
        // The inner scope closes the stream, which flushes the lines to disk before the next load
        // reads them.
        std::ofstream out(savePath(), std::ios::app);
        // Each line has one flaw: 51 is no level's hit points, x and fifty are not numbers, 900004
        // lacks fields, maybe is not a truth value, and rock_3_3 has no template in the setup. Of
        // the two charges, one names a block that does not exist and the other has a layout that
        // is not a number.
        out << "900001;rock_1_1;(1.00, 2.00, 0.00);(1.00, 1.00, 1.00);51;True\n";
        out << "900002;rock_2_1;(x, 2.00, 0.00);(1.00, 1.00, 1.00);50;True\n";
        out << "900003;rock_1_2;(1.00, 2.00, 0.00);(1.00, 1.00, 1.00);fifty;False\n";
        out << "900004;rock_2_2;(1.00, 2.00, 0.00)\n";
        out << "900005;rock_1_1;(1.00, 2.00, 0.00);(1.00, 1.00, 1.00);1600;maybe\n";
        out << "900009;rock_3_3;(1.00, 2.00, 0.00);(1.00, 1.00, 1.00);50;True\n";
        out << "d_900006;dynamite;0;900007\n";
        out << "d_900008;dynamite;zero;" << plain << "\n";
    }
    EnviormentManager& rebuilt = loadLevel(setup);
    // The count equals that of the undamaged file, so a bad line neither adds a block nor stops
    // the others from loading.
    EXPECT_EQ(standing(rebuilt).size(), good);
    for (const char* id : {"900001", "900002", "900003", "900004", "900005", "900009"})
        EXPECT_EQ(rebuilt.GetRockByID(id), nullptr) << id;
    // The charge whose layout number does not parse leaves its block an ordinary one.
    Rock* block = rebuilt.GetRockByID(plain);
    ASSERT_NE(block, nullptr);
    frame();
    EXPECT_EQ(block->gameObject().getComponent<Dynamite>(), nullptr);
    EXPECT_FALSE(block->gameObject().compareTag(kDynamiteTag));
}

TEST_F(RebuildTest, ResetFileGeneratesANewWall) {
    Random::seedGlobal(9);
    const WallSetup setup = mixedWall();
    // Loaded just to leave a save behind; without the reset, the next load would rebuild this
    // wall.
    loadLevel(setup);
    SaveManager::Instance->ResetDataFile();
    EnviormentManager& next = loadLevel(setup);
    EXPECT_FALSE(next.isLoading);
    EXPECT_EQ(fileLines(savePath()).back(), "enviorment_manager;");
}

}  // namespace
}  // namespace rf::test
