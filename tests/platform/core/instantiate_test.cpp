/*
 * Checks what instantiating a template hierarchy produces: fresh objects whose inner references
 * point into the copy, whose active flag carries over and whose pose is set before awake. The
 * tests build their templates in the engine's templates scene, load an empty scene and instantiate
 * there. On an active copy awake has already run when instantiate returns, so small probe
 * behaviours store what they saw for the test to read.
 */
#include "tests/platform/core/scene_fixture.h"

namespace rf::test {
namespace {

// A component that points at another object of its own hierarchy and at one outside it.
struct Linker : ComponentImpl<Linker, Behaviour> {
    Ref<GameObject> inside;
    Ref<Transform> insideTransform;
    Ref<Linker> insideComponent;
    Ref<GameObject> outside;
    int value = 0;
    bool awakeSawCopy = false;
    void awake() override {
        // The template's leaf exists too, so existence alone proves nothing: only a leaf that is a
        // child of this very transform shows that references were rebound before awake.
        awakeSawCopy = inside.exists() && inside->transform().isChildOf(transform());
    }
    void visitRefs(RefVisitor& v) override {
        v(inside);
        v(insideTransform);
        v(insideComponent);
        v(outside);
    }
};

class InstantiateTest : public EngineTest {};

TEST_F(InstantiateTest, CopyPointsItsInnerReferencesAtItsOwnObjects) {
    Scene& templates = Engine::get().templates();
    GameObject& root = templates.createObject("root");
    GameObject& leaf = templates.createObject("leaf", &root.transform());
    leaf.transform().setLocalPosition({1, 2, 3});
    // This Linker is only a target; its own references stay empty.
    Linker& leafLinker = leaf.addComponent<Linker>();
    Linker& link = root.addComponent<Linker>();
    GameObject& elsewhere = templates.createObject("elsewhere");
    link.inside = &leaf;
    link.insideTransform = &leaf.transform();
    link.insideComponent = &leafLinker;
    // A separate root, so the copy has no counterpart for it and must keep pointing at the
    // original.
    link.outside = &elsewhere;
    link.value = 42;

    Scene& scene = loadScene([](Scene&) {});
    GameObject& copy = scene.instantiate(root);
    auto* copied = copy.getComponent<Linker>();
    ASSERT_NE(copied, nullptr);
    // Asserted, because child(0) is read next.
    ASSERT_EQ(copy.transform().childCount(), 1u);
    GameObject& copiedLeaf = copy.transform().child(0).gameObject();
    EXPECT_EQ(copied->value, 42);
    EXPECT_EQ(copied->inside.get(), &copiedLeaf);
    EXPECT_EQ(copied->insideTransform.get(), &copiedLeaf.transform());
    EXPECT_EQ(copied->insideComponent.get(), copiedLeaf.getComponent<Linker>());
    EXPECT_EQ(copied->outside.get(), &elsewhere);
    EXPECT_TRUE(copied->awakeSawCopy);
    EXPECT_EQ(copiedLeaf.transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_NE(copy.instanceId(), root.instanceId());
    // The template is untouched and never ran.
    EXPECT_EQ(link.inside.get(), &leaf);
    EXPECT_FALSE(link.awoken());
}

TEST_F(InstantiateTest, CopyOfAnInactiveTemplateStaysInactiveAndAsleep) {
    GameObject& tmpl = Engine::get().templates().createObject("t");
    tmpl.addComponent<Recorder>();
    tmpl.setActive(false);
    Scene& scene = loadScene([](Scene&) {});
    GameObject& copy = scene.instantiate(tmpl);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_TRUE(take().empty());
    // Awake was only put off, so the first activation delivers it, ahead of enable.
    copy.setActive(true);
    EXPECT_THAT(take(), ::testing::ElementsAre("r:awake", "r:enable"));
}

TEST_F(InstantiateTest, PlacedCopyHasItsPoseBeforeAwake) {
    struct PoseProbe : ComponentImpl<PoseProbe, Behaviour> {
        Vec3 seen{0};
        void awake() override { seen = transform().position(); }
    };
    GameObject& tmpl = Engine::get().templates().createObject("t");
    tmpl.addComponent<PoseProbe>();
    Scene& scene = loadScene([](Scene&) {});
    GameObject& parent = scene.createObject("parent");
    parent.transform().setPosition({10, 0, 0});
    // The pose is in world space: x 11 under a parent at x 10 becomes local x 1, while awake must
    // already see 11.
    GameObject& copy = scene.instantiate(tmpl, {11, 2, 3}, Quat(1, 0, 0, 0), &parent.transform());
    EXPECT_EQ(copy.getComponent<PoseProbe>()->seen, Vec3(11, 2, 3));
    EXPECT_EQ(copy.transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_TRUE(tmpl.activeSelf());
}

}  // namespace
}  // namespace rf::test
