/*
 * Calls the solver directly on plain joint positions, with no scene involved. The solver rewrites
 * the vector in place and returns whether the end arrived, how far it remains and how many
 * iterations ran. Tests therefore copy the joints first and compare segment lengths afterwards.
 * Ordinary targets are followed by the awkward ones: out of reach, exactly at full reach, in line
 * with the chain, on a joint, and chains with too few joints.
 */
#include "platform/anim/fabrik.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <vector>

namespace rf {
namespace {

std::vector<float> segmentLengths(const std::vector<Vec3>& joints) {
    std::vector<float> out;
    // Written as i + 1 < size because size() - 1 would wrap round for an empty vector.
    for (std::size_t i = 0; i + 1 < joints.size(); ++i)
        out.push_back(glm::length(joints[i + 1] - joints[i]));
    return out;
}

// An uneven chain standing up the y axis: lengths 1, 1.5 and 0.5.
std::vector<Vec3> armChain() {
    // The full reach is 3. The longest segment equals the other two together (1 + 0.5 = 1.5), so
    // the chain can also fold back exactly onto its root.
    return {{0, 0, 0}, {0, 1, 0}, {0, 2.5f, 0}, {0, 3, 0}};
}

void expectLengthsKept(const std::vector<Vec3>& before, const std::vector<Vec3>& after) {
    const auto a = segmentLengths(before);
    const auto b = segmentLengths(after);
    // Must stop here on a mismatch, since the loop indexes b by the size of a.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(b[i], a[i], 1e-4f) << "segment " << i;
}

struct ReachCase {
    const char* name;
    Vec3 target;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of raw
// bytes.
void PrintTo(const ReachCase& c, std::ostream* os) {
    *os << c.name;
}

class FabrikReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(FabrikReach, EndMeetsAReachableTargetWithLengthsAndRootKept) {
    auto joints = armChain();
    const auto before = joints;
    FabrikSettings settings;
    settings.iterations = 50;
    settings.tolerance = 1e-3f;
    const FabrikResult r = solveFabrik(joints, GetParam().target, settings);
    EXPECT_TRUE(r.reached);
    EXPECT_LE(glm::length(joints.back() - GetParam().target), 1e-3f);
    // The reported distance has to describe the joints as they were left, not an earlier
    // iteration.
    EXPECT_NEAR(r.distance, glm::length(joints.back() - GetParam().target), 1e-6f);
    EXPECT_EQ(joints.front(), Vec3(0, 0, 0));
    expectLengthsKept(before, joints);
}

// Target distances from the root run from 0 to 2.95, all within the reach of 3. The names become
// part of the test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Targets, FabrikReach,
                         ::testing::Values(ReachCase{"side", {1.2f, 1.5f, 0.3f}},
                                           ReachCase{"below", {0.5f, -1.0f, 0.2f}},
                                           ReachCase{"close", {0.2f, 0.4f, 0}},
                                           ReachCase{"far_edge", {0, 0, 2.95f}},
                                           ReachCase{"on_the_root", {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Fabrik, UnreachableTargetStraightensTheChainTowardsIt) {
    auto joints = armChain();
    const auto before = joints;
    // About 10.77 from the root, so the straightened chain ends about 7.77 short.
    const Vec3 target(10, 4, 0);
    const FabrikResult r = solveFabrik(joints, target);
    EXPECT_FALSE(r.reached);
    expectLengthsKept(before, joints);
    const Vec3 dir = glm::normalize(target);
    // Starts at 1 because joint 0 minus itself is a zero vector, which cannot be normalised.
    for (std::size_t i = 1; i < joints.size(); ++i) {
        const Vec3 along = glm::normalize(joints[i] - joints[0]);
        EXPECT_NEAR(glm::dot(along, dir), 1.0f, 1e-5f) << "joint " << i;
    }
    EXPECT_NEAR(glm::length(joints.back()), 3.0f, 1e-4f);
    EXPECT_NEAR(r.distance, glm::length(target) - 3.0f, 1e-4f);
}

TEST(Fabrik, TargetExactlyAtFullReachIsMetStraight) {
    auto joints = armChain();
    // Equal to 1 + 1.5 + 0.5, so the only solution is a straight line with inner joints at x = 1
    // and x = 2.5.
    const Vec3 target(3, 0, 0);
    const FabrikResult r = solveFabrik(joints, target);
    EXPECT_TRUE(r.reached);
    EXPECT_NEAR(joints[1].x, 1.0f, 1e-4f);
    EXPECT_NEAR(joints[2].x, 2.5f, 1e-4f);
}

TEST(Fabrik, PoleDecidesTheSideOfTheElbow) {
    for (float side : {1.0f, -1.0f}) {
        std::vector<Vec3> joints{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}};
        const Vec3 target(0, 1.4f, 0);
        const Vec3 pole(side * 5, 0.7f, 0);
        FabrikSettings settings;
        settings.iterations = 50;
        const FabrikResult r = solveFabrik(joints, target, settings, &pole);
        EXPECT_TRUE(r.reached);
        // With unit bones and the target at 1.4, the elbow lies sqrt(1 - 0.7²), about 0.71, off
        // the axis, comfortably past 0.5.
        EXPECT_GT(joints[1].x * side, 0.5f) << "elbow should bend to x " << side;
        EXPECT_NEAR(glm::length(joints[1] - joints[0]), 1.0f, 1e-4f);
        EXPECT_NEAR(glm::length(joints[2] - joints[1]), 1.0f, 1e-4f);
    }
}

TEST(Fabrik, StraightChainAimedAlongItselfStillBends) {
    auto joints = armChain();
    const auto before = joints;
    FabrikSettings settings;
    settings.iterations = 50;
    // Every joint and the target share one line, and no straight arrangement of these lengths ends
    // at 2.9. The solver has to leave that line by itself, as no pole is given.
    const FabrikResult r = solveFabrik(joints, Vec3(0, 2.9f, 0), settings);
    EXPECT_TRUE(r.reached);
    expectLengthsKept(before, joints);
}

TEST(Fabrik, TargetOnAnInnerJointGivesFinitePositions) {
    auto joints = armChain();
    // The target coincides with joints[1], where a direction between equal points would divide by
    // zero and spread NaN. Only finiteness is required, not arrival.
    const FabrikResult r = solveFabrik(joints, Vec3(0, 1, 0));
    for (const Vec3& j : joints)
        EXPECT_TRUE(std::isfinite(j.x) && std::isfinite(j.y) && std::isfinite(j.z));
    EXPECT_TRUE(std::isfinite(r.distance));
}

TEST(Fabrik, ChainsTooShortToBendAreLeftAlone) {
    std::vector<Vec3> one{{1, 2, 3}};
    const FabrikResult r = solveFabrik(one, Vec3(0, 0, 0));
    EXPECT_EQ(one[0], Vec3(1, 2, 3));
    EXPECT_FALSE(r.reached);
    std::vector<Vec3> none;
    // An empty chain must return before touching a first or last joint, which shows as zero
    // iterations.
    EXPECT_FALSE(solveFabrik(none, Vec3(1, 0, 0)).iterations);
}

}  // namespace
}  // namespace rf
