// Camera projections: the screen space the touch input and the canvas use (pixels, origin at
// the bottom-left, z the distance in front of the camera), and its inverse.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"

namespace rf {
namespace {

class CameraTest : public ::testing::Test {
protected:
    Scene scene{"test", 0, true};
    Camera& make(const Vec3& position, const Vec3& euler) {
        GameObject& o = scene.createObject("cam");
        o.transform().setPosition(position);
        o.transform().setEulerAngles(euler);
        Camera& c = o.addComponent<Camera>();
        c.setPixelSize(540, 960);
        return c;
    }
};

TEST_F(CameraTest, ScreenAxesFollowTheWorldAsSeenFromTheFront) {
    Camera& cam = make(Vec3(0, 0, -10), Vec3(0));
    const Vec3 center = cam.worldToScreenPoint(Vec3(0, 0, 0));
    EXPECT_NEAR(center.x, 270.0f, 1e-3f);
    EXPECT_NEAR(center.y, 480.0f, 1e-3f);
    EXPECT_NEAR(center.z, 10.0f, 1e-4f);
    // x to the right and y up in the world are right and up on the screen.
    EXPECT_GT(cam.worldToScreenPoint(Vec3(1, 0, 0)).x, 270.0f);
    EXPECT_GT(cam.worldToScreenPoint(Vec3(0, 1, 0)).y, 480.0f);
    // Behind the camera the depth is negative.
    EXPECT_LT(cam.worldToScreenPoint(Vec3(0, 0, -20)).z, 0.0f);
}

TEST_F(CameraTest, TheTopEdgeIsHalfTheFieldOfViewUp) {
    Camera& cam = make(Vec3(0), Vec3(0));
    cam.fieldOfView = 90.0f;
    const Vec3 top = cam.worldToScreenPoint(Vec3(0, 5, 5));
    EXPECT_NEAR(top.y, 960.0f, 1e-2f);
    const Vec3 right = cam.worldToScreenPoint(Vec3(5.0f * 540.0f / 960.0f, 0, 5));
    EXPECT_NEAR(right.x, 540.0f, 1e-2f);
}

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreen) {
    Camera& cam = make(Vec3(1, 7, -20), Vec3(12, -20, 3));
    for (const Vec3& p : {Vec3(0, 0, 0), Vec3(3, 9, 2), Vec3(-4, 1, 10)}) {
        const Vec3 s = cam.worldToScreenPoint(p);
        const Vec3 back = cam.screenToWorldPoint(s);
        EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f);
    }
}

TEST_F(CameraTest, ARayThroughAScreenPointPassesThroughItsWorldPoints) {
    Camera& cam = make(Vec3(0, 5, -15), Vec3(10, 5, 0));
    const Vec3 target(2, 3, 0);
    const Vec3 s = cam.worldToScreenPoint(target);
    const Ray ray = cam.screenPointToRay(Vec2(s));
    const Vec3 along = ray.origin + ray.direction * glm::distance(ray.origin, target);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(along, target), 0.0f, 1e-3f);
}

TEST_F(CameraTest, ViewportPointsRunZeroToOne) {
    Camera& cam = make(Vec3(0, 0, -10), Vec3(0));
    const Vec3 v = cam.worldToViewportPoint(Vec3(0, 0, 0));
    EXPECT_NEAR(v.x, 0.5f, 1e-5f);
    EXPECT_NEAR(v.y, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace rf
