/*
 * Loads small walls through the fixture and checks what generation leaves behind: block order and
 * positions, hit points, free cells and the save file. A wall is built in stages that share one
 * global random stream: main templates, then fill passes over the holes, then depths, then grading
 * with fragments. A test therefore either scripts the draws or seeds the stream and replays the
 * placement stage in referenceWall. Tests that load in a loop delete the save first, because a
 * load that finds one rebuilds that wall instead of generating.
 */
#include <gmock/gmock.h>

#include "platform/core/random.h"
#include "platform/core/scripted_random.h"
#include "tests/wall/wall_fixture.h"
#include "wall/chance.h"

namespace rf::test {
namespace {

using ::testing::ElementsAre;

class GenerationTest : public WallTest {};

// Keeps the order of InstantiatedRocks, which is the order of placement, so comparing two results
// checks the sequence as well as the places. Every reference is followed without a check, so call
// it before any block is destroyed.
std::vector<Vec3> positions(const EnviormentManager& wall) {
    std::vector<Vec3> out;
    for (const Ref<Rock>& r : wall.InstantiatedRocks) out.push_back(r->transform().position());
    return out;
}

TEST_F(GenerationTest, BlocksTakeTheFirstFreeAnchorAndSitCentredOnTheirCells) {
    WallSetup setup;
    // The wall's rows run along x and its cols along y, so this grid is 3 wide and 2 high. On a
    // block it is the other way round: its cols is the width.
    setup.rows = 3;
    setup.cols = 2;
    setup.rocksCount = 2;
    setup.start = Vec3(10.0f, 20.0f, 5.0f);
    setup.rocks = {&makeRock(2, 1, 1.0f)};
    setup.fill = {&makeRock(1, 1, 1.0f)};
    setup.chances = {100};
    ScriptedRandom script;
    script.pushFloat(0.5f).pushFloat(0.5f);  // two main attempts
    script.pushFloat(0.1f).pushFloat(0.9f);  // one fill pass of two attempts closes both holes
    // The draw is added to a depth scale of 1, so -0.2 gives 0.8.
    for (float dz : {-0.2f, 0.5f, 0.1f, 0.0f}) script.pushFloat(dz);  // depth, in list order
    for (float f : {0.6f, 0.5f, 1.0f, 0.0f}) script.pushFloat(f);     // fragments, lowest first
    ScopedGlobalRandom use(script);
    EnviormentManager& wall = loadLevel(setup);
    // Two main draws, two fill draws, four depths and four fragment draws use the script up
    // exactly; one draw more or fewer in any stage would shift the values of the stages after it.
    EXPECT_EQ(script.remaining(), 0u);
    // Anchors (0, 0) and (1, 1), whose candidates (2, 0) and (2, 1) ran off the grid; then the
    // fill closes (2, 0) and (0, 1) in serpentine order.
    EXPECT_THAT(positions(wall), ElementsAre(Vec3(10.5f, 20, 5), Vec3(11.5f, 21, 5),
                                             Vec3(12, 20, 5), Vec3(10, 21, 5)));
    std::vector<float> depth;
    for (const Ref<Rock>& r : wall.InstantiatedRocks)
        depth.push_back(r->transform().localScale().z);
    EXPECT_THAT(depth, ElementsAre(0.8f, 1.5f, 1.1f, 1.0f));
    // Graded from the lowest up, equal heights in list order: blocks 0, 2, 1, 3.
    std::vector<bool> fragments;
    // The fragment draws 0.6, 0.5, 1.0 and 0.0 are read in this order; 0.5 itself still means no
    // fragments.
    for (std::size_t i : {0, 2, 1, 3})
        fragments.push_back(wall.InstantiatedRocks[i]->contains_fragments);
    EXPECT_THAT(fragments, ElementsAre(true, false, true, false));
    EXPECT_EQ(wall.Cell_Status.freeCount(), 0u);
}

// The generation as first written: every attempt walks the whole list of free cells.
std::vector<Vec3> referenceWall(std::uint64_t seed, int rows, int cols, int attempts,
                                const std::vector<std::pair<CellKey, float>>& mainBySize,
                                const std::vector<std::pair<CellKey, float>>& fillBySize) {
    Random random(seed);
    WallCells cells;
    cells.reset(rows, cols);
    std::vector<Vec3> placed;
    // One pass makes the same number of attempts whether it places main or fill templates, as the
    // manager does.
    auto pass = [&](const std::vector<std::pair<CellKey, float>>& templates) {
        std::vector<float> weights;
        for (const auto& t : templates) weights.push_back(t.second);
        for (int a = 0; a < attempts; ++a) {
            // The draw is spent even when the chosen size fits nowhere. Skipping it would put this
            // stream out of step with the manager's and change each later choice.
            const CellKey size = templates[chooseByChance(weights, random.value())].first;
            for (const CellKey& c : cells.freeCells()) {
                if (!AnchorSearch::fits(cells, c, size.x, size.y)) continue;
                for (int dy = 0; dy < size.y; ++dy)
                    for (int dx = 0; dx < size.x; ++dx) cells.setStatus(c.x + dx, c.y + dy, false);
                // The centre lies half of size - 1 past the anchor: a block 3 wide at x = 4 is
                // centred on 5, while one cell stays on its own coordinate. No start offset is
                // added, so the result matches walls that start at the origin.
                placed.push_back(Vec3(float(c.x) + 0.5f * float(size.x - 1),
                                      float(c.y) + 0.5f * float(size.y - 1), 0.0f));
                break;
            }
        }
    };
    // The loop ends only because the fill list holds a 1 by 1 with a positive weight, which can
    // close whatever cell is left.
    pass(mainBySize);
    while (cells.freeCount() > 0) pass(fillBySize);
    return placed;
}

TEST_F(GenerationTest, SameWallAsTheWalkOverEveryFreeCell) {
    WallSetup setup;
    setup.rows = 12;
    setup.cols = 20;
    setup.rocksCount = 50;
    setup.rocks = {&makeRock(2, 2, 2.0f), &makeRock(1, 1, 5.0f), &makeRock(3, 1, 1.0f),
                   &makeRock(1, 2, 3.0f), &makeRock(2, 1, 3.0f)};
    setup.fill = {&makeRock(2, 1, 1.0f), &makeRock(1, 1, 3.0f)};
    setup.chances = {};
    for (std::uint64_t seed : {1u, 2u, 77u}) {
        std::filesystem::remove(savePath());
        // Seeding comes right before the load so that the first draw of the wall is also the first
        // draw of referenceWall. The manager's depth draws come after placement and need no
        // counterpart there.
        Random::seedGlobal(seed);
        const EnviormentManager& wall = loadLevel(setup);
        // Main templates by descending weight, as the manager sorts them.
        const auto expected = referenceWall(
            seed, setup.rows, setup.cols, setup.rocksCount,
            {{{1, 1}, 5.0f}, {{1, 2}, 3.0f}, {{2, 1}, 3.0f}, {{2, 2}, 2.0f}, {{3, 1}, 1.0f}},
            {{{2, 1}, 1.0f}, {{1, 1}, 3.0f}});
        EXPECT_EQ(positions(wall), expected) << seed;
    }
}

TEST_F(GenerationTest, SquareBlockSitsHalfACellRightAndUpFromItsAnchor) {
    WallSetup setup;
    setup.rows = 2;
    setup.cols = 2;
    setup.rocksCount = 1;
    setup.start = Vec3(-3.0f, 1.0f, 0.5f);
    setup.rocks = {&makeRock(2, 2, 1.0f)};
    setup.fill = {&makeRock(1, 1, 1.0f)};
    EnviormentManager& wall = loadLevel(setup);
    ASSERT_EQ(wall.InstantiatedRocks.size(), 1u);
    EXPECT_EQ(wall.InstantiatedRocks[0]->transform().position(), Vec3(-2.5f, 1.5f, 0.5f));
    EXPECT_EQ(wall.InstantiatedRocks[0]->gameObject().layer(), 6);
    EXPECT_EQ(wall.InstantiatedRocks[0]->transform().parent(), &wall.Holder->transform());
}

TEST_F(GenerationTest, MainTemplatesAreTriedByDescendingWeight) {
    WallSetup setup;
    setup.rows = 2;
    setup.cols = 1;
    setup.rocksCount = 1;
    setup.rocks = {&makeRock(2, 1, 1.0f), &makeRock(1, 1, 3.0f)};
    setup.fill = {&makeRock(1, 1, 1.0f)};
    setup.chances = {};
    // In setup order 0.8 would pick the 1 by 1, so a 2 by 1 proves the sort. 0.75 of 4 is exactly
    // 3, and a draw on the boundary still belongs to the earlier template.
    for (float u : {0.8f, 0.75f}) {
        std::filesystem::remove(savePath());
        ScriptedRandom script;
        script.pushFloat(u);
        for (int i = 0; i < 8; ++i) script.pushFloat(0.25f);  // the fill and the depths
        ScopedGlobalRandom use(script);
        EnviormentManager& wall = loadLevel(setup);
        ASSERT_FALSE(wall.InstantiatedRocks.empty());
        // 0.8 of weight 4 is 3.2: past the 1 by 1 of weight 3, onto the 2 by 1.
        EXPECT_EQ(wall.InstantiatedRocks[0]->cols, u == 0.8f ? 2 : 1) << u;
    }
}

// A band reaches one block past its share: 30 percent of ten blocks grades four, and 50 percent
// grades six, leaving four for the second band. A chance of 0 grades none, and blocks beyond the
// last band keep 0 hit points.
TEST_F(GenerationTest, BandsGradeFromTheBottomAndOnlyGradedBlocksGetRecords) {
    struct Case {
        std::vector<std::int32_t> chances;
        std::vector<int> hitPoints;  // from the bottom block up; 0 for ungraded
    };
    const Case cases[] = {
        {{50, 50}, {5, 5, 5, 5, 5, 5, 50, 50, 50, 50}},
        {{0, 100}, {50, 50, 50, 50, 50, 50, 50, 50, 50, 50}},
        {{30}, {5, 5, 5, 5, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(savePath());
        WallSetup setup;
        setup.rows = 1;
        setup.cols = 10;
        setup.rocksCount = 10;
        setup.rocks = {&makeRock(1, 1, 1.0f)};
        setup.fill = {&makeRock(1, 1, 1.0f)};
        setup.chances = c.chances;
        EnviormentManager& wall = loadLevel(setup);
        std::vector<int> hp;
        int graded = 0;
        // The wall is one cell wide, so placement order is also bottom to top and no sort by
        // height is needed.
        for (const Ref<Rock>& r : wall.InstantiatedRocks) {
            hp.push_back(r->HP);
            graded += r->HP > 0;
        }
        EXPECT_EQ(hp, c.hitPoints);
        const std::vector<std::string> lines = fileLines(savePath());
        // One line for each graded block, plus the manager's own record, which comes last.
        ASSERT_EQ(int(lines.size()), graded + 1);
        EXPECT_EQ(lines.back(), "enviorment_manager;");
    }
}

TEST_F(GenerationTest, FillTemplatesThatCannotCloseACellLeaveHolesInsteadOfLooping) {
    WallSetup setup;
    setup.rows = 3;
    setup.cols = 1;
    setup.rocksCount = 3;
    setup.rocks = {&makeRock(2, 1, 1.0f)};
    // After the 2 by 1 takes (0, 0) and (1, 0), only (2, 0) is left. The wide fill template cannot
    // fit there, and the 1 by 1 has weight 0 and is never drawn, so repeating fill passes would
    // never end.
    setup.fill = {&makeRock(2, 1, 1.0f), &makeRock(1, 1, 0.0f)};
    EnviormentManager& wall = loadLevel(setup);
    EXPECT_FALSE(wall.canFillHoles());
    EXPECT_EQ(wall.InstantiatedRocks.size(), 1u);
    EXPECT_EQ(wall.Cell_Status.freeCount(), 1u);
}

TEST_F(GenerationTest, HolderStatusShowsAndHidesTheWholeWall) {
    WallSetup setup;
    setup.rocks = {&makeRock(1, 1, 1.0f)};
    setup.fill = {&makeRock(1, 1, 1.0f)};
    EnviormentManager& wall = loadLevel(setup);
    const std::string before = saveText();
    Rock& rock = *wall.InstantiatedRocks[0];
    // Each call flips the holder, and the blocks follow because they are its children. The save
    // text must stay the same, as hiding is not part of the saved state.
    wall.SetRockHolderStatus();
    EXPECT_FALSE(rock.gameObject().activeInHierarchy());
    wall.SetRockHolderStatus();
    EXPECT_TRUE(rock.gameObject().activeInHierarchy());
    EXPECT_EQ(saveText(), before);
}

}  // namespace
}  // namespace rf::test
