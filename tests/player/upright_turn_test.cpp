/*
 * Samples the model's rotation at shares of a turn from 0 to 1 and checks the path as well as the
 * ends. uprightTurnAt() goes from a pose to standing upright at a heading, angleTurnAt() from one
 * set of angles to another. Rotations are judged by where they carry the axes, so different angles
 * for the same pose compare equal.
 */
#include "player/upright_turn.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rf {
namespace {

// Rounding can push up.y just past 1, where acos gives NaN, hence the clamp.
float tiltDegrees(const Quat& q) {
    const Vec3 up = q * Vec3(0, 1, 0);
    return glm::degrees(std::acos(std::clamp(up.y, -1.0f, 1.0f)));
}

// 0 is along +z and 90 along +x, within -180 to 180. Forward needs a horizontal part, which a
// pitch of 62 degrees still leaves.
float headingDegrees(const Quat& q) {
    const Vec3 f = q * Vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
}

struct TurnCase {
    const char* name;
    Vec3 from;
    float yaw;
};

TEST(UprightTurn, NeverTipsSidewaysAndStandsStraightHalfwayThrough) {
    // The first two are the same pose. Blending 298 straight down to 0 would pass through 149 at a
    // quarter, where the tilt may be at most 31.
    const TurnCase cases[] = {
        {"off the wall, about-turn", Vec3(-62.0f, 0.0f, 0.0f), 180.0f},
        {"off the wall, written the other way round", Vec3(298.0f, 0.0f, 0.0f), 180.0f},
        {"walking sideways, about-turn", Vec3(0.0f, 270.0f, 0.0f), 180.0f},
        {"leaning back and heading left", Vec3(20.0f, -40.0f, 0.0f), 90.0f},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        const float startTilt = tiltDegrees(quatFromEuler(c.from));
        for (int i = 0; i <= 20; ++i) {
            const float k = float(i) / 20.0f;
            const Quat q = uprightTurnAt(c.from, c.yaw, k);
            // The model's right stays level: no roll onto his side at any point.
            EXPECT_NEAR((q * Vec3(1, 0, 0)).y, 0.0f, 1e-5f) << "k " << k;
            // The allowed tilt shrinks evenly to zero at k = 0.5: from 62 degrees it is 31 at 0.25
            // and nothing from halfway on.
            EXPECT_LE(tiltDegrees(q), startTilt * std::max(0.0f, 1.0f - 2.0f * k) + 0.01f)
                << "k " << k;
        }
        const Quat end = uprightTurnAt(c.from, c.yaw, 1.0f);
        EXPECT_NEAR(tiltDegrees(end), 0.0f, 0.01f);
        // A heading of 180 can read as -180; the remainder turns that difference of 360 into 0.
        EXPECT_NEAR(std::fabs(std::remainder(headingDegrees(end) - c.yaw, 360.0f)), 0.0f, 0.01f);
    }
}

TEST(UprightTurn, TheHeadingTurnsTheShortWayAndEvenly) {
    // From heading 350 to 10: 20 degrees through 0, not 340 the long way.
    const Vec3 from(0.0f, 350.0f, 0.0f);
    EXPECT_NEAR(headingDegrees(uprightTurnAt(from, 10.0f, 0.5f)), 0.0f, 0.01f);
    // A quarter of 20 degrees is 5, giving heading 355, which reads as -5.
    EXPECT_NEAR(headingDegrees(uprightTurnAt(from, 10.0f, 0.25f)), -5.0f, 0.01f);
    // Shares outside 0..1 stay at the ends.
    EXPECT_NEAR(headingDegrees(uprightTurnAt(from, 10.0f, 2.0f)), 10.0f, 0.01f);
    EXPECT_NEAR(headingDegrees(uprightTurnAt(from, 10.0f, -1.0f)), -10.0f, 0.01f);
}

TEST(AngleTurn, FromAHeadingIntoTheClimbingPoseHisRightStaysLevel) {
    const Vec3 climbing(-62.0f, 0.0f, 0.0f);
    for (const float heading : {90.0f, -90.0f, 180.0f, 135.0f, -20.0f}) {
        SCOPED_TRACE(heading);
        // As the model stands on the ground, read back the way the turn reads it.
        const Vec3 from = eulerFromQuat(quatFromEuler(Vec3(0.0f, heading, 0.0f)));
        for (int i = 0; i <= 20; ++i) {
            const float k = float(i) / 20.0f;
            EXPECT_NEAR((angleTurnAt(from, climbing, k) * Vec3(1, 0, 0)).y, 0.0f, 1e-5f)
                << "k " << k;
        }
        // q and -q are the same rotation, so the sign of the dot product is dropped.
        EXPECT_LT(1.0f - std::abs(glm::dot(angleTurnAt(from, climbing, 0.0f),
                                           quatFromEuler(Vec3(0.0f, heading, 0.0f)))),
                  1e-6f);
        EXPECT_LT(
            1.0f - std::abs(glm::dot(angleTurnAt(from, climbing, 1.0f), quatFromEuler(climbing))),
            1e-6f);
        // Halfway the heading has turned half the short way round (from 180 either way is).
        const float half = std::fabs(headingDegrees(angleTurnAt(from, climbing, 0.5f)));
        EXPECT_NEAR(half, std::fabs(heading) / 2.0f, 0.01f);
    }
}

}  // namespace
}  // namespace rf
