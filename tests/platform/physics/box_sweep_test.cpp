#include "platform/physics/box_sweep.h"

#include <gtest/gtest.h>

#include <limits>

namespace rf {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// A unit cube centred at (0, 0, 5), swept at by boxes of half size 0.25.
const AxisBox kTarget{{-0.5f, -0.5f, 4.5f}, {0.5f, 0.5f, 5.5f}};
const Vec3 kHalf(0.25f);

struct SweepCase {
    const char* name;
    Vec3 center;
    Vec3 direction;
    float maxDistance;
    bool hits;
    bool startOverlap;
    float distance;
    Vec3 normal;
};

class SweepBoxTable : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SweepBoxTable, MeetsTheTargetWhereTheBoxesFirstTouch) {
    const SweepCase& c = GetParam();
    const auto contact = sweepBox(kTarget, c.center, kHalf, c.direction, c.maxDistance);
    ASSERT_EQ(contact.has_value(), c.hits);
    if (!c.hits) return;
    EXPECT_EQ(contact->startOverlap, c.startOverlap);
    EXPECT_NEAR(contact->distance, c.distance, 1e-5f);
    EXPECT_NEAR(contact->normal.x, c.normal.x, 1e-6f);
    EXPECT_NEAR(contact->normal.y, c.normal.y, 1e-6f);
    EXPECT_NEAR(contact->normal.z, c.normal.z, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SweepBoxTable,
    ::testing::Values(
        // Face of the target at z 4.5, moving face at 0.25: 4.25 to go.
        SweepCase{"head_on", {0, 0, 0}, {0, 0, 1}, kInf, true, false, 4.25f, {0, 0, -1}},
        SweepCase{"within_reach", {0, 0, 0}, {0, 0, 1}, 4.25f, true, false, 4.25f, {0, 0, -1}},
        SweepCase{"short_of_it", {0, 0, 0}, {0, 0, 1}, 4.2f, false, false, 0, {}},
        SweepCase{"moving_away", {0, 0, 0}, {0, 0, -1}, kInf, false, false, 0, {}},
        // The boxes' edges would overlap by 0.05: a hit.
        SweepCase{"grazing_inside", {0.7f, 0, 0}, {0, 0, 1}, kInf, true, false, 4.25f, {0, 0, -1}},
        // Exactly edge to edge (0.5 + 0.25): they slide past without overlapping.
        SweepCase{"edge_to_edge", {0.75f, 0, 0}, {0, 0, 1}, kInf, false, false, 0, {}},
        SweepCase{"passing_beside", {2, 0, 0}, {0, 0, 1}, kInf, false, false, 0, {}},
        SweepCase{"from_above", {0, 3, 5}, {0, -1, 0}, kInf, true, false, 2.25f, {0, 1, 0}},
        SweepCase{"diagonal",
                  {-3, 0, 2},
                  {0.7071068f, 0, 0.7071068f},
                  kInf,
                  true,
                  false,
                  3.1819806f,
                  {-1, 0, 0}},
        SweepCase{"inside_at_start", {0, 0, 5}, {0, 0, 1}, kInf, true, true, 0, {0, 0, -1}},
        // Touching the face at the start and moving in: a hit at distance 0, not an overlap.
        SweepCase{"touching_then_in", {0, 0, 4.25f}, {0, 0, 1}, kInf, true, false, 0, {0, 0, -1}},
        SweepCase{"touching_then_out", {0, 0, 4.25f}, {0, 0, -1}, kInf, false, false, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SweepBox, ReportsTheCentreOfTheTouchingPatchOnTheTargetsFace) {
    // The moving box covers x 0.2..0.7 on arrival; the target ends at 0.5.
    const auto c = sweepBox(kTarget, {0.45f, 0, 0}, kHalf, {0, 0, 1}, kInf);
    ASSERT_TRUE(c.has_value());
    EXPECT_FLOAT_EQ(c->point.z, 4.5f);
    EXPECT_FLOAT_EQ(c->point.x, 0.35f);
    EXPECT_FLOAT_EQ(c->point.y, 0.0f);
}

TEST(SweepBox, StartOverlapHasAZeroPointAndTheReversedDirection) {
    const auto c = sweepBox(kTarget, {0.3f, 0.1f, 5}, kHalf, {1, 0, 0}, kInf);
    ASSERT_TRUE(c.has_value());
    EXPECT_TRUE(c->startOverlap);
    EXPECT_EQ(c->point, Vec3(0.0f));
    EXPECT_EQ(c->normal, Vec3(-1, 0, 0));
}

TEST(SweepRay, PrunesNothingTheSweepCouldHit) {
    const AxisBox grown{kTarget.lo - kHalf, kTarget.hi + kHalf};
    float t = -1;
    EXPECT_TRUE(SweepRay({0.75f, 0, 0}, {0, 0, 1}).enters(grown, kInf, t));  // touching counts
    EXPECT_FLOAT_EQ(t, 4.25f);
    EXPECT_FALSE(SweepRay({0, 0, 0}, {0, 0, 1}).enters(grown, 4.0f, t));
    EXPECT_TRUE(SweepRay({0, 0, 5}, {0, 1, 0}).enters(grown, 0.0f, t));  // inside
    EXPECT_FLOAT_EQ(t, 0.0f);
    EXPECT_FALSE(SweepRay({0, 0, 0}, {0, 0, -1}).enters(grown, kInf, t));
}

}  // namespace
}  // namespace rf
