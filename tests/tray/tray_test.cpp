/*
 * Drives a tray in a running scene through stacking, emptying and upgrading, and compares its
 * fields, its model and the text of the save file. Values such as the level, the capacity and the
 * stack angle are checked right after the call, while colours, flights and bone movement are given
 * frames to run first. Tests about saved records write the file before loading the level, since
 * loading is when it is read.
 */
#include <gmock/gmock.h>

#include "tests/tray/tray_fixture.h"

namespace rf::test {
namespace {

using ::testing::HasSubstr;

// Loading with no record writes one at level 0 with the bones' starting positions. The sign stays
// hidden before each of the fifteen gems and shows once the last is stacked, at the moment when
// CanStackGem turns false.
TEST_F(TrayTest, NewTrayHoldsFifteenAndShowsTheSignWhenFull) {
    Tray& tray = loadLevel();
    EXPECT_EQ(saveText(), "tray;0;(0.50000, 0.00000, 0.00000);(-0.50000, 0.00000, 0.00000)\n");
    EXPECT_FLOAT_EQ(tray.Capacity, 15.0f);
    for (int n = 0; n < 15; ++n) {
        EXPECT_TRUE(tray.CanStackGem()) << n;
        EXPECT_FALSE(tray.max_sprite->activeSelf()) << n;
        tray.StackGem(makeGem(GemType::Red_Small));
    }
    EXPECT_FALSE(tray.CanStackGem());
    EXPECT_TRUE(tray.max_sprite->activeSelf());
    frames(10);
    // Fully loaded: the rope and the tray take the gradients' ends.
    EXPECT_EQ(tray.s_rend->materials()[0]->color, Color(1, 0, 0));
    EXPECT_EQ(tray.s_rend->materials()[1]->color, Color(0, 0, 1));
    tray.ResetTray();
    tray.CheckRopeOverweightMaterial();
    EXPECT_TRUE(tray.CanStackGem());
    EXPECT_FALSE(tray.max_sprite->activeSelf());
}

TEST_F(TrayTest, GemsFlyToTheirPlaceAsChildrenOfTheCentre) {
    Tray& tray = loadLevel();
    // The curve falls from 0.1 to 0, so it adds nothing at the end of the flight and the expected
    // height is just the gem's own 0.4.
    tray.curve_y = AnimationCurve::linear(0, 0.1f, 1, 0);
    Gem& gem = makeGem(GemType::Red_Large, 0.4f);
    const Vec3 before = gem.transform().localScale();
    tray.StackGem(gem);
    EXPECT_EQ(gem.transform().parent(), tray.center.get());
    frames(120);
    // The first gem lies one step of 30 degrees round the circle, near (1.04, 0.4, -0.6). The
    // angle goes through the tray's own rad factor, so the expected place follows that factor even
    // if it is not an exact conversion.
    const float theta = 30.0f * tray.rad;
    const Vec3 expected(1.2f * std::cos(theta), 0.4f, -1.2f * std::sin(theta));
    EXPECT_NEAR(glm::length(gem.transform().localPosition() - expected), 0.0f, 1e-4f);
    // A large gem shrinks to 0.7 of its scale as it lands, while the medium one below ends at full
    // scale.
    EXPECT_NEAR(gem.transform().localScale().x, before.x * 0.7f, 1e-4f);
    Gem& small = makeGem(GemType::Red_Medium);
    tray.StackGem(small);
    frames(60);
    EXPECT_FLOAT_EQ(small.transform().localScale().x, 1.0f);
}

TEST_F(TrayTest, AfterAResetTheStackGoesOnFromItsAngleAtTheBottom) {
    Tray& tray = loadLevel();
    for (int n = 0; n < 14; ++n) tray.StackGem(makeGem(GemType::Red_Small));
    // The thirteenth gem reached 390 degrees, so the fourteenth closed that circle and began again
    // at 30 on a radius of 1.44. The reset brings the radius and height back but keeps this angle,
    // which puts the next gem at 60.
    const float angle = tray.a;
    const float widened = tray.currentRadius;
    EXPECT_GT(widened, 1.2f);
    tray.ResetTray();
    EXPECT_FLOAT_EQ(tray.collected_gem_count, 0.0f);
    EXPECT_FLOAT_EQ(tray.currentRadius, tray.radius);
    EXPECT_FLOAT_EQ(tray.currentHeight, 0.0f);
    tray.StackGem(makeGem(GemType::Red_Small));
    EXPECT_FLOAT_EQ(tray.a, angle + 30.0f);
}

TEST_F(TrayTest, UpgradesWidenTheModelAtFourAndElevenOnly) {
    Tray& tray = loadLevel();
    for (int level = 1; level <= 12; ++level) {
        // Read afresh for each level, because the widenings add up: 0.5 grows to 0.75 at level 4
        // and to 1.0 at level 11, with the other bone mirrored.
        const float x1 = tray.bone_1->localPosition().x;
        const float x2 = tray.bone_2->localPosition().x;
        tray.Upgrade();
        // Half a second lets the bones finish moving before they are measured; otherwise the next
        // level would start from a half-widened pose.
        frames(30);
        EXPECT_EQ(tray.upgrade_lvl, level);
        EXPECT_FLOAT_EQ(tray.Capacity, float(kTrayCapacity[std::size_t(level)]));
        const bool widens = level == 4 || level == 11;
        EXPECT_NEAR(tray.bone_1->localPosition().x, x1 + (widens ? 0.25f : 0.0f), 1e-5f) << level;
        EXPECT_NEAR(tray.bone_2->localPosition().x, x2 - (widens ? 0.25f : 0.0f), 1e-5f) << level;
    }
    // Saved at once, with the pose the bones were widening to.
    EXPECT_EQ(saveText(), "tray;12;(1.00000, 0.00000, 0.00000);(-1.00000, 0.00000, 0.00000)\n");
}

TEST_F(TrayTest, LastUpgradeReachesNinetyOneAndThenNothingChanges) {
    writeSave("tray;25;(0.50000, 0.00000, 0.00000);(-0.50000, 0.00000, 0.00000)\n");
    Tray& tray = loadLevel();
    EXPECT_FLOAT_EQ(tray.Capacity, 89.0f);
    // Level 26 is the last index of the 27-entry capacity table. A further upgrade must leave both
    // the level and the file alone, or the next lookup would run past the end.
    tray.Upgrade();
    EXPECT_EQ(tray.upgrade_lvl, 26);
    EXPECT_FLOAT_EQ(tray.Capacity, 91.0f);
    const std::string saved = saveText();
    EXPECT_THAT(saved, HasSubstr("tray;26;"));
    tray.Upgrade();
    EXPECT_EQ(tray.upgrade_lvl, 26);
    EXPECT_EQ(saveText(), saved);
    // The sign shows one gem early on this largest tray: 89 of 91 keeps it hidden, and 90 brings
    // it up although one more gem would fit.
    for (int n = 0; n < 89; ++n) tray.StackGem(makeGem(GemType::Red_Small));
    EXPECT_FALSE(tray.max_sprite->activeSelf());
    tray.StackGem(makeGem(GemType::Red_Small));
    EXPECT_TRUE(tray.max_sprite->activeSelf());  // 90 of 91
}

TEST_F(TrayTest, RecordRestoresLevelAndBonesAndSurvivesARestartUnchanged) {
    // The bone values use all five decimals of the record format, down to -0.00001, so a loss in
    // reading or rounding would show up in the rewritten text.
    const std::string line = "tray;7;(0.61234, 0.10000, -0.00001);(-0.61234, 0.10000, 0.00000)\n";
    writeSave(line);
    Tray& tray = loadLevel();
    EXPECT_EQ(tray.upgrade_lvl, 7);
    EXPECT_FLOAT_EQ(tray.Capacity, 49.0f);
    EXPECT_NEAR(tray.bone_1->localPosition().x, 0.61234f, 1e-6f);
    EXPECT_NEAR(tray.bone_1->localPosition().z, -0.00001f, 1e-7f);
    EXPECT_EQ(saveText(), line);
    resetEngine();
    loadLevel();
    EXPECT_EQ(saveText(), line);
}

TEST_F(TrayTest, DamagedRecordsStartWithTheNearestSoundValues) {
    struct Case {
        const char* line;
        int level;
        float bone1x;
    };
    // Levels outside the table are clamped to 0 or 26, including a number too large for an int,
    // and text that is no number gives 0. An unreadable or absent bone position keeps the model's
    // own 0.5 without affecting the level beside it.
    const Case cases[] = {
        {"tray;40;(0.7, 0, 0);(-0.7, 0, 0)", 26, 0.7f},
        {"tray;-3;(0.7, 0, 0);(-0.7, 0, 0)", 0, 0.7f},
        {"tray;99999999999999;(0.7, 0, 0);(-0.7, 0, 0)", 26, 0.7f},
        {"tray;lots;(0.7, 0, 0);(-0.7, 0, 0)", 0, 0.7f},
        {"tray;5;garbage;(-0.7, 0, 0)", 5, 0.5f},
        {"tray;5", 5, 0.5f},
    };
    for (const Case& c : cases) {
        resetEngine();
        writeSave(std::string("player_stats;1;0;1\n") + c.line + "\n");
        Tray& tray = loadLevel();
        EXPECT_EQ(tray.upgrade_lvl, c.level) << c.line;
        EXPECT_FLOAT_EQ(tray.Capacity, float(kTrayCapacity[std::size_t(c.level)])) << c.line;
        EXPECT_NEAR(tray.bone_1->localPosition().x, c.bone1x, 1e-6f) << c.line;
        // The repair stays in memory: loading leaves the damaged line as it was, and the other
        // record in the file too.
        EXPECT_EQ(saveText(), std::string("player_stats;1;0;1\n") + c.line + "\n") << c.line;
    }
}

}  // namespace
}  // namespace rf::test

namespace rf::test {
namespace {

TEST_F(TrayTest, TheFullSignTurnsItsFaceToTheCamera) {
    Tray& tray = loadLevel();
    GameObject& cameraObject = Engine::get().activeScene()->createObject("camera");
    cameraObject.setTag("MainCamera");
    cameraObject.transform().setPosition(Vec3(3.0f, 4.0f, -10.0f));
    cameraObject.transform().setEulerAngles(Vec3(10.0f, -15.0f, 0.0f));
    // The level has no camera of its own and the start calls are already over, so the tray is
    // handed this one directly.
    tray.MainCamera = &cameraObject.addComponent<Camera>();
    tray.max_sprite->transform().setPosition(Vec3(0.0f, 1.0f, 0.0f));
    tray.max_sprite->setActive(true);
    frames(1);
    const Transform& sign = tray.max_sprite->transform();
    const Vec3 along = glm::normalize(sign.position() - cameraObject.transform().position());
    // The sign's forward axis points away from the camera, along the line of sight. The second
    // check rules out roll: the sign's right axis stays square to the camera's up.
    EXPECT_NEAR(glm::dot(sign.forward(), along), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(sign.right(), cameraObject.transform().up()), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace rf::test

namespace rf::test {
namespace {

TEST_F(TrayTest, AGemDestroyedInFlightEndsItsFlightQuietly) {
    Tray& tray = loadLevel();
    tray.MoveSpeed = 1.0f;  // a long flight
    Gem& gem = makeGem(GemType::Red_Small);
    tray.StackGem(gem);
    // Three frames are 0.05 s, so the gem is still in the air when it is destroyed. The flight
    // must then stop without touching it, and the centre must be left with no child.
    frames(3);
    Engine::get().activeScene()->destroy(gem.gameObject());
    EXPECT_NO_THROW(frames(30));
    EXPECT_EQ(tray.center->childCount(), 0u);
}

}  // namespace
}  // namespace rf::test
