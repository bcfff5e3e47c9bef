// The lens's fit to the screen's shape: the reference screen keeps its view, a taller one keeps
// the reference's width and keeps the bottom edge where it was, a wider one keeps its height
// down to a floor.
#include <gtest/gtest.h>

#include <cmath>

#include "camera/view_fit.h"

namespace rf {
namespace {

constexpr float kRadians = 3.14159265f / 180.0f;

// Half the visible width at unit distance.
float halfWidth(float fieldOfView, float aspect) {
    return std::tan(fieldOfView * 0.5f * kRadians) * aspect;
}

TEST(ViewFit, TheReferenceScreenKeepsItsView) {
    const ViewFit fit = fitViewToAspect(9.0f / 16.0f, 55.0f);
    EXPECT_NEAR(fit.fieldOfView, 55.0f, 1e-3f);
    EXPECT_NEAR(fit.tiltUp, 0.0f, 1e-3f);
}

TEST(ViewFit, TallerPhonesKeepTheWidthAndTheBottomEdge) {
    for (const float aspect : {9.0f / 19.5f, 9.0f / 20.0f, 9.0f / 18.0f, 720.0f / 1560.0f}) {
        const ViewFit fit = fitViewToAspect(aspect, 55.0f);
        EXPECT_NEAR(halfWidth(fit.fieldOfView, aspect), halfWidth(55.0f, 9.0f / 16.0f), 1e-4f)
            << aspect;
        EXPECT_GT(fit.fieldOfView, 55.0f) << aspect;
        // The bottom edge's angle below the view's axis is the reference's.
        EXPECT_NEAR(fit.fieldOfView * 0.5f - fit.tiltUp, 27.5f, 1e-3f) << aspect;
    }
}

TEST(ViewFit, WiderScreensLookCloserDownToAFloor) {
    const ViewFit tablet = fitViewToAspect(3.0f / 4.0f, 55.0f);
    EXPECT_NEAR(halfWidth(tablet.fieldOfView, 0.75f), halfWidth(55.0f, 9.0f / 16.0f), 1e-4f);
    EXPECT_NEAR(tablet.tiltUp, 0.0f, 1e-6f);
    const ViewFit landscape = fitViewToAspect(16.0f / 9.0f, 55.0f);
    EXPECT_NEAR(landscape.fieldOfView, 40.0f, 1e-3f);
    EXPECT_NEAR(landscape.tiltUp, 0.0f, 1e-6f);
}

TEST(ViewFit, ABrokenScreenSizeLeavesTheReference) {
    for (const float aspect : {0.0f, -1.0f, std::nanf("")}) {
        const ViewFit fit = fitViewToAspect(aspect, 55.0f);
        EXPECT_EQ(fit.fieldOfView, 55.0f);
        EXPECT_EQ(fit.tiltUp, 0.0f);
    }
}

}  // namespace
}  // namespace rf
