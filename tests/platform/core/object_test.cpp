/*
 * Tests references, transforms and hierarchy lookup on bare Scene objects, without running frames.
 * Destroyed objects go only at flushDestroyed, which the test calls itself. Most transform
 * expectations are worked out by hand and compared with a small tolerance, because rotation and
 * scale leave rounding errors.
 */
#include <cmath>

#include "platform/core/transform.h"
#include "tests/platform/core/scene_fixture.h"

namespace rf::test {
namespace {

class ObjectTest : public EngineTest {};

TEST_F(ObjectTest, RefAnswersGoneAfterFreeEvenWhenTheSlotIsReused) {
    Scene scene("s", 0, false);
    GameObject& a = scene.createObject("a");
    Ref<GameObject> ref(&a);
    const ObjectId oldId = a.instanceId();
    scene.destroy(a);
    EXPECT_TRUE(ref.exists());  // still there until the end of the frame
    scene.flushDestroyed();
    EXPECT_FALSE(ref.exists());
    GameObject& b = scene.createObject("b");
    EXPECT_NE(b.instanceId(), oldId);
    EXPECT_FALSE(ref.exists());
    EXPECT_THROW(*ref, DeadReferenceError);
}

TEST_F(ObjectTest, RefOfTheWrongTypeIsEmpty) {
    Scene scene("s", 0, false);
    GameObject& a = scene.createObject("a");
    Ref<GameObject> asObject(&a);
    Ref<Recorder> wrong;
    // setId accepts the id of another type, so only the check at lookup can reject it.
    wrong.setId(asObject.id());
    EXPECT_FALSE(wrong.exists());
}

void expectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(ObjectTest, SetParentKeepsTheWorldPoseUnlessToldOtherwise) {
    Scene scene("s", 0, false);
    GameObject& parent = scene.createObject("p");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setLocalEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    GameObject& child = scene.createObject("c");
    child.transform().setPosition({10, 0, 4});

    child.transform().setParent(&parent.transform());
    expectNear(child.transform().position(), {10, 0, 4});
    // The world offset (0, 0, 4) is turned back by y 90 to (-4, 0, 0) and halved by the scale of
    // 2. The local scale becomes 0.5 so that the world scale stays 1.
    expectNear(child.transform().localPosition(), {-2, 0, 0});
    expectNear(child.transform().lossyScale(), {1, 1, 1});

    GameObject& other = scene.createObject("o");
    other.transform().setLocalPosition({1, 0, 0});
    other.transform().setParent(&parent.transform(), false);
    expectNear(other.transform().localPosition(), {1, 0, 0});
    // Here the local pose is kept: (1, 0, 0) doubles to (2, 0, 0), y 90 turns it to (0, 0, -2),
    // and the parent's x 10 is added.
    expectNear(other.transform().position(), {10, 0, -2});
}

TEST_F(ObjectTest, MovingAParentMovesItsChildren) {
    Scene scene("s", 0, false);
    GameObject& parent = scene.createObject("p");
    GameObject& child = scene.createObject("c", &parent.transform());
    child.transform().setLocalPosition({0, 1, 0});
    // Reading the world position before the move would expose one that is stored and not
    // refreshed.
    expectNear(child.transform().position(), {0, 1, 0});
    parent.transform().setPosition({5, 5, 5});
    expectNear(child.transform().position(), {5, 6, 5});
    expectNear(child.transform().inverseTransformPoint({5, 6, 5}), {0, 0, 0});
}

struct EulerCase {
    Vec3 euler;
    Vec3 forward;
};

TEST_F(ObjectTest, EulerAnglesApplyZThenXThenY) {
    // The row {90, 90, 0} tells the orders apart: x first sends +z to -y, which y leaves alone; y
    // first would end at +x.
    const EulerCase cases[] = {
        {{0, 90, 0}, {1, 0, 0}},   {{90, 0, 0}, {0, -1, 0}},  {{0, 0, 90}, {0, 0, 1}},
        {{90, 90, 0}, {0, -1, 0}}, {{0, 180, 0}, {0, 0, -1}},
    };
    for (const auto& c : cases) {
        const Quat q = quatFromEuler(c.euler);
        expectNear(q * Vec3(0, 0, 1), c.forward);
        const Quat back = quatFromEuler(eulerFromQuat(q));
        // q and -q are the same rotation, hence abs. Comparing rotations and not angles matters at
        // x 90, where several angle triples describe one rotation.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f);
    }
    // z first, then x: +x turned by z 90 becomes +y, which x 90 turns to +z.
    expectNear(quatFromEuler({90, 0, 90}) * Vec3(1, 0, 0), {0, 0, 1});
}

TEST_F(ObjectTest, FindByPathAndGetComponentInChildren) {
    Scene scene("s", 0, false);
    GameObject& root = scene.createObject("root");
    GameObject& a = scene.createObject("a", &root.transform());
    GameObject& b = scene.createObject("b", &a.transform());
    b.addComponent<Recorder>("deep");
    EXPECT_EQ(root.transform().find("a/b"), &b.transform());
    EXPECT_EQ(root.transform().find("a/c"), nullptr);
    EXPECT_EQ(root.getComponentInChildren<Recorder>()->label, "deep");
    a.setActive(false);
    // b's own flag is still on; its inactive parent is enough to hide it from the default search.
    EXPECT_EQ(root.getComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root.getComponentInChildren<Recorder>(true), nullptr);
}

}  // namespace
}  // namespace rf::test
