/*
 * Checks dynamite charges from measurement to explosion by loading small walls through the shared
 * fixture. A charge's blocks are first measured into a grid of covered cells, which then decides
 * where a copy fits on the wall. Scripted random draws make that placement predictable. The blast
 * tests build a wall from a single charge, run a frame so that it finds its detonator, hit the
 * main block, and then watch blocks, save text and effects over the following frames.
 */
#include <gmock/gmock.h>

#include "platform/core/scripted_random.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "tests/wall/wall_fixture.h"

namespace rf::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class DynamiteTest : public WallTest {
protected:
    std::vector<CellKey> covered(const Dynamite& d) { return coveredCells(d.DCell_status); }
};

// A span of 2 by 1 is sampled as columns 0 to 2 and rows 0 to 2, giving 3 x 3 = 9 entries ending
// at (2, 2). Without the extra row, the block at (1, 2) would be missed.
TEST_F(DynamiteTest, LayoutIsMeasuredOverOneRowMoreThanItsSpan) {
    WallSetup setup;
    setup.rocksCount = 0;
    // Spans two cells across and one up; the block at (1, 2) lies in the extra row.
    setup.charges = {&makeCharge({{0, 0}, {2, 0}, {1, 2}}, 0, {2, 1}, 0),
                     &makeCharge({{0, 0}, {1, 0}, {0, 1}}, 1, {1, 1}, 1)};
    EnviormentManager& wall = loadLevel(setup);
    ASSERT_EQ(wall.InitDynamites.size(), 2u);
    const Dynamite& first = *wall.InitDynamites[0];
    EXPECT_EQ(first.cols, 2);
    EXPECT_EQ(first.rows, 1);
    ASSERT_EQ(first.DCell_status.size(), 9u);
    EXPECT_EQ(first.DCell_status.back().first, (CellKey{2, 2}));
    // Both samples are parked on the same spot; each counts only its own blocks.
    EXPECT_THAT(covered(first), ElementsAre(CellKey{0, 0}, CellKey{2, 0}, CellKey{1, 2}));
    EXPECT_THAT(covered(*wall.InitDynamites[1]),
                ElementsAre(CellKey{0, 0}, CellKey{1, 0}, CellKey{0, 1}));
    EXPECT_EQ(first.transform().position(), Vec3(-100.0f));
    EXPECT_EQ(first.Rocks.size(), 3u);
}

// Checks the whole placement: position, parent, layer, a new id, the occupied cells and the order
// of the wall's block list.
TEST_F(DynamiteTest, ChargeLandsOnTheFirstShuffledCellWhereAllItsCellsAreFree) {
    WallSetup setup;
    setup.rows = 3;
    setup.cols = 3;
    setup.rocksCount = 0;
    setup.dynamiteCount = 1;
    setup.start = Vec3(0.0f, 0.0f, 2.0f);
    setup.charges = {&makeCharge({{0, 0}, {1, 0}, {0, 1}}, 2, {1, 1})};
    setup.chances = {};
    ScriptedRandom script;
    // Draws are consumed in the order they are pushed, so the sample choice must come before the
    // cell keys.
    script.pushInt(0);  // the only sample
    // Keys for the nine free cells in serpentine order: (2, 0) first, where (3, 0) is outside;
    // then (1, 1), which fits.
    const int keys[] = {8, 7, 0, 7, 1, 7, 7, 7, 7};
    // The lowest key goes first. Key 0 is the third draw, which is cell (2, 0), and key 1 is the
    // fifth, which is (1, 1).
    for (int k : keys) script.pushInt(k);
    ScopedGlobalRandom use(script);
    EnviormentManager& wall = loadLevel(setup);
    // Nothing may be left over: one sample draw and nine keys. An added or dropped draw would
    // shift the values that follow.
    EXPECT_EQ(script.remaining(), 0u);
    ASSERT_EQ(wall.InstantiatedDynamites.size(), 1u);
    const Dynamite& charge = *wall.InstantiatedDynamites[0];
    EXPECT_EQ(charge.transform().position(), Vec3(1.0f, 1.0f, 2.0f));
    EXPECT_EQ(charge.transform().parent(), &wall.Holder->transform());
    EXPECT_EQ(charge.gameObject().layer(), 6);
    EXPECT_NE(charge.id, wall.InitDynamites[0]->id);
    // The layout's cells (0, 0), (1, 0) and (0, 1) moved by (1, 1) give these three, leaving 9 - 3
    // = 6 free.
    for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {1, 2}}) EXPECT_FALSE(wall.IsCellFreeAt(x, y));
    EXPECT_EQ(wall.Cell_Status.freeCount(), 6u);
    // The main block first, then every block of the charge, the main block among them.
    ASSERT_EQ(wall.InstantiatedRocks.size(), 4u);
    EXPECT_EQ(wall.InstantiatedRocks[0], charge.DynamiteRock);
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(wall.InstantiatedRocks[i], charge.Rocks[i - 1]);
        EXPECT_TRUE(wall.InstantiatedRocks[i]->isDynmatieRock);
        EXPECT_TRUE(wall.InstantiatedRocks[i]->transform().isChildOf(charge.transform()));
    }
}

class BlastTest : public DynamiteTest {
protected:
    // A fresh wall that is one charge of five blocks stacked in a column, listed out of height
    // order, all level_7; the main block is the third from the bottom.
    EnviormentManager& columnCharge() {
        WallSetup setup;
        setup.rows = 1;
        setup.cols = 5;
        setup.rocksCount = 0;
        setup.dynamiteCount = 1;
        // The main block is given by its zero-based place in this list: 3 selects {0, 2}, the
        // middle of the column. The mixed order makes sure that a blast following list order would
        // be noticed.
        setup.charges = {&makeCharge({{0, 3}, {0, 0}, {0, 4}, {0, 2}, {0, 1}}, 3, {0, 4})};
        setup.chances = {0, 0, 0, 0, 0, 0, 100};
        return loadLevel(setup);
    }
    // Blocks from the bottom up.
    std::vector<Rock*> byHeight(const Dynamite& d) {
        std::vector<Rock*> out;
        for (const Ref<Rock>& r : d.Rocks) out.push_back(r.get());
        std::sort(out.begin(), out.end(), [](Rock* a, Rock* b) {
            return a->transform().position().y < b->transform().position().y;
        });
        return out;
    }
};

TEST_F(BlastTest, MainBlockBlowsTheChargeOnAnyHitAndOutlivesZeroHitPoints) {
    for (int damage : {1, 1600, 100000}) {
        // The previous round's save is deleted before loading, so the next wall does not start
        // from a charge that has already been blown.
        std::filesystem::remove(savePath());
        EnviormentManager& wall = columnCharge();
        Dynamite& charge = *wall.InstantiatedDynamites[0];
        Rock& main = *charge.DynamiteRock;
        // The damages are chosen around this value: 1 is far below it, 1600 uses it up exactly and
        // 100000 goes far past it.
        EXPECT_EQ(main.HP, 1600);
        frame();  // the charge finds its detonator before its first frame
        main.TakeDamage(damage);
        EXPECT_TRUE(charge.blown()) << damage;
        frame();
        // Still standing one frame after the hit, because the charge removes its main block in its
        // turn, not through lost hit points.
        EXPECT_TRUE(main.gameObject().activeSelf()) << damage;
    }
}

TEST_F(BlastTest, BlocksGoTwoPerFrameFromTheLowestUpEachWithABurstInItsColour) {
    EnviormentManager& wall = columnCharge();
    Dynamite& charge = *wall.InstantiatedDynamites[0];
    frame();
    const std::vector<Rock*> blocks = byHeight(charge);
    ASSERT_EQ(blocks.size(), 5u);
    // The blocks are destroyed during the run, so they are followed through references that can
    // report this; the raw pointers must not be used after the blast.
    std::vector<Ref<Rock>> refs(blocks.begin(), blocks.end());
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // Red encodes the height, 0.1 for the lowest block up to 0.5 for the top one, so that each
        // burst can later be matched to its block.
        blocks[i]->SetMaterial(Material::lit(Color(0.1f * float(i + 1), 0.2f, 0.3f)));
        ids.push_back(blocks[i]->_id);
    }
    // Confirms that the charge is in the save before the hit; otherwise its absence afterwards
    // would prove nothing.
    EXPECT_THAT(saveText(), ::testing::HasSubstr(charge.id + ";dynamite;0;"));
    charge.DynamiteRock->TakeDamage(1);

    auto standing = [&] {
        std::vector<int> up;
        // Existence is tested first, so a destroyed block is never dereferenced.
        for (std::size_t i = 0; i < refs.size(); ++i)
            up.push_back(refs[i].exists() && refs[i]->gameObject().activeSelf() ? 1 : 0);
        return up;
    };
    std::vector<std::vector<int>> history;
    for (int f = 0; f < 20; ++f) {
        frame();
        // Records a state only when it differs from the last, so repeated frames collapse and the
        // list shows the steps: five blocks standing, then three, one and none.
        if (history.empty() || history.back() != standing()) history.push_back(standing());
    }
    EXPECT_THAT(history,
                ElementsAre(std::vector<int>{1, 1, 1, 1, 1}, std::vector<int>{0, 0, 1, 1, 1},
                            std::vector<int>{0, 0, 0, 0, 1}, std::vector<int>{0, 0, 0, 0, 0}));
    // Inactive is not enough; by now the block objects must be gone.
    for (const Ref<Rock>& r : refs) EXPECT_FALSE(r.exists());
    const std::string file = saveText();
    for (const std::string& id : ids)
        EXPECT_THAT(file, ::testing::Not(::testing::HasSubstr("\n" + id + ";")));
    EXPECT_THAT(file, ::testing::Not(::testing::HasSubstr(charge.id)));

    std::vector<GameObject*> bursts;
    // The bursts are looked for among the scene's roots, since as children of the charge they
    // would share its fate.
    for (GameObject* o : Engine::get().activeScene()->rootObjects())
        if (o->getComponent<ParticleSystem>()) bursts.push_back(o);
    ASSERT_EQ(bursts.size(), 5u);
    std::vector<float> heights;
    for (GameObject* b : bursts) {
        const float y = b->transform().position().y;
        heights.push_back(y);
        // A burst at height 2 must have red 0.1 x 3 = 0.3, the colour given to the block that
        // stood there.
        EXPECT_NEAR(b->getComponent<ParticleSystem>()->effectiveColor().r, 0.1f * (y + 1.0f),
                    1e-5f);
    }
    std::sort(heights.begin(), heights.end());
    EXPECT_THAT(heights, ElementsAre(0.0f, 1.0f, 2.0f, 3.0f, 4.0f));
}

TEST_F(BlastTest, EveryStickGetsABlastInFrontOfItAndDetached) {
    EnviormentManager& wall = columnCharge();
    Dynamite& charge = *wall.InstantiatedDynamites[0];
    frame();
    ASSERT_TRUE(charge.detonator);
    // Counted just before the hit. No frame runs between here and the checks, so the blasts must
    // be created within the TakeDamage call itself.
    const std::size_t before = Engine::get().activeScene()->rootObjects().size();
    charge.DynamiteRock->TakeDamage(1);
    std::vector<GameObject*> blasts;
    for (GameObject* o : Engine::get().activeScene()->rootObjects())
        if (o->name() == "blast") blasts.push_back(o);
    ASSERT_EQ(blasts.size(), 2u);
    // Exactly two new roots also means that no block burst has appeared yet.
    EXPECT_EQ(Engine::get().activeScene()->rootObjects().size(), before + 2);
    const Vec3 stick = charge.detonator->dynamite_objs[0]->transform().position();
    EXPECT_EQ(blasts[0]->transform().position(), stick + Vec3(0, 0, -2));
}

}  // namespace
}  // namespace rf::test
