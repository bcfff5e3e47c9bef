// Registration of render components in their scene's RenderWorld, and the material rules that
// gameplay relies on (a renderer's own instance versus the shared material).
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_world.h"
#include "platform/render/sprite_renderer.h"

namespace rf {
namespace {

// Compares addresses, so it tells whether this very component is registered, not one that looks
// like it.
template <class T>
bool listed(const std::vector<T*>& list, const T* c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

class RenderWorldTest : public ::testing::Test {
protected:
    Scene scene{"test", 0, true};
    RenderWorld& world() { return scene.service<RenderWorld>(); }
    // Every call makes its own mesh and material, so renderers made here share nothing by
    // accident.
    MeshRenderer& addRenderer(GameObject& o) {
        return o.addComponent<MeshRenderer>(share(makeBox(Vec3(1.0f))),
                                            Material::lit(Color(0.5f, 0.5f, 0.5f)));
    }
};

TEST_F(RenderWorldTest, ComponentsAreListedWhileActive) {
    GameObject& parent = scene.createObject("parent");
    GameObject& child = scene.createObject("child", &parent.transform());
    MeshRenderer& r = addRenderer(child);
    SpriteRenderer& s = child.addComponent<SpriteRenderer>();
    EXPECT_TRUE(listed(world().meshRenderers(), &r));
    EXPECT_TRUE(listed(world().sprites(), &s));
    // The child itself is not switched off; it must drop out because an ancestor is inactive, and
    // come back with it.
    parent.setActive(false);
    EXPECT_FALSE(listed(world().meshRenderers(), &r));
    EXPECT_FALSE(listed(world().sprites(), &s));
    parent.setActive(true);
    EXPECT_TRUE(listed(world().meshRenderers(), &r));
}

TEST_F(RenderWorldTest, DestroyedObjectsLeaveAtTheEndOfTheFrame) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 5; ++i) {
        objects.push_back(&scene.createObject("block"));
        addRenderer(*objects.back());
    }
    // destroy only marks the object. Registration and the object itself last until flushDestroyed,
    // after which objects[1] and objects[3] dangle and must not be touched.
    scene.destroy(*objects[1]);
    scene.destroy(*objects[3]);
    EXPECT_EQ(world().meshRenderers().size(), 5u);  // still drawn this frame
    scene.flushDestroyed();
    ASSERT_EQ(world().meshRenderers().size(), 3u);
    // Gaps from the middle of the list must not take the wrong neighbours with them, so each
    // survivor is looked up and not just counted.
    for (int i : {0, 2, 4})
        EXPECT_TRUE(listed(world().meshRenderers(), static_cast<const MeshRenderer*>(
                                                        objects[i]->getComponent<MeshRenderer>())));
}

TEST_F(RenderWorldTest, CopiesOfATemplateRegisterOnTheirOwn) {
    // Created with false where the fixture's scene has true. Adding a renderer here must not bring
    // a RenderWorld into being, and the count of 2 below shows that the prefab itself is not
    // registered with the copies.
    Scene templates("templates", -1, false);
    GameObject& prefab = templates.createObject("prefab");
    addRenderer(prefab);
    EXPECT_EQ(templates.findService<RenderWorld>(), nullptr);  // templates never draw
    GameObject& a = scene.instantiate(prefab);
    GameObject& b = scene.instantiate(prefab);
    EXPECT_EQ(world().meshRenderers().size(), 2u);
    EXPECT_NE(a.getComponent<MeshRenderer>(), b.getComponent<MeshRenderer>());
}

TEST_F(RenderWorldTest, MainCameraPrefersTheTagAndSkipsDisabledOnes) {
    GameObject& first = scene.createObject("first");
    Camera& plain = first.addComponent<Camera>();
    // With no tagged camera an ordinary one serves as the fallback.
    EXPECT_EQ(world().mainCamera(), &plain);
    GameObject& tagged = scene.createObject("main");
    tagged.setTag("MainCamera");
    Camera& main = tagged.addComponent<Camera>();
    // The tag wins although this camera was added later, so the order of registration does not
    // decide.
    EXPECT_EQ(world().mainCamera(), &main);
    // The choice has to follow the flag at once, with no frame in between, and fall back to the
    // untagged camera.
    main.enabled = false;
    EXPECT_EQ(world().mainCamera(), &plain);
    GameObject& sunObject = scene.createObject("sun");
    Light& sun = sunObject.addComponent<Light>();
    EXPECT_EQ(world().sun(), &sun);
}

TEST_F(RenderWorldTest, ObjectsMovedToAnotherSceneAreDrawnThere) {
    Scene other("other", 1, true);
    GameObject& o = scene.createObject("survivor");
    MeshRenderer& r = addRenderer(o);
    scene.moveToScene(o, other);
    // moveToScene alone leaves the renderer in the old world's list. This call, made on the old
    // world, hands it over to the world of its new scene.
    world().rehomeMovedComponents();
    EXPECT_FALSE(listed(world().meshRenderers(), &r));
    EXPECT_TRUE(listed(other.service<RenderWorld>().meshRenderers(), &r));
}

TEST_F(RenderWorldTest, AWorldThatGoesFirstLeavesNoDanglingRegistration) {
    auto doomed = std::make_unique<Scene>("doomed", 2, true);
    GameObject& o = doomed->createObject("o");
    MeshRenderer& r = addRenderer(o);
    doomed->moveToScene(o, scene);  // still listed in the doomed scene's world
    // The scene takes its world with it while r lives on in the other scene. The dying world must
    // clear the pointer r holds to it, or r would later try to leave a list that no longer exists.
    doomed.reset();
    EXPECT_EQ(r.world(), nullptr);
    // With the stale pointer gone, the renderer can register again like a new one.
    world().add(r);
    EXPECT_TRUE(listed(world().meshRenderers(), &r));
}

TEST(MeshRendererMaterial, OwnInstanceIsMadeOnceAndLeavesTheSharedOneAlone) {
    Scene scene("test", 0, true);
    auto shared = Material::lit(Color(0.2f, 0.4f, 0.6f));
    GameObject& a = scene.createObject("a");
    GameObject& b = scene.createObject("b");
    auto& ra = a.addComponent<MeshRenderer>(share(makeBox(Vec3(1.0f))), shared);
    auto& rb = b.addComponent<MeshRenderer>(share(makeBox(Vec3(1.0f))), shared);
    // The first tint makes a private copy of the shared material; later ones must write to that
    // same copy, which the address taken below proves.
    ra.setColor(Color(1, 0, 0));
    Material* own = &ra.material();
    ra.setColor(Color(0, 1, 0));
    EXPECT_EQ(&ra.material(), own);  // no second copy
    EXPECT_EQ(ra.getColor(), Color(0, 1, 0));
    EXPECT_EQ(rb.getColor(), Color(0.2f, 0.4f, 0.6f));
    EXPECT_EQ(shared->color, Color(0.2f, 0.4f, 0.6f));
    // The other renderer must still hold the shared object itself, not an equal copy: batching and
    // later edits of the shared material depend on it.
    EXPECT_EQ(rb.sharedMaterial(), shared);
}

TEST(MeshRendererMaterial, AssigningAMaterialDropsTheOwnInstance) {
    Scene scene("test", 0, true);
    GameObject& o = scene.createObject("o");
    auto& r =
        o.addComponent<MeshRenderer>(share(makeBox(Vec3(1.0f))), Material::lit(Color::white()));
    r.setColor(Color(1, 0, 0));
    auto band = Material::lit(Color(0, 0, 1));
    // From here the red instance is gone and sharedMaterial returns band itself. The next setColor
    // must copy band before writing, which is why band stays blue.
    r.setMaterial(band);
    EXPECT_EQ(r.sharedMaterial(), band);
    r.setColor(Color(0, 1, 0));  // a fresh instance of the new material
    EXPECT_EQ(band->color, Color(0, 0, 1));
    EXPECT_EQ(r.getColor(), Color(0, 1, 0));
}

TEST(MeshRendererMaterial, ACopyTintsIndependently) {
    Scene scene("test", 0, true);
    GameObject& o = scene.createObject("o");
    auto& r =
        o.addComponent<MeshRenderer>(share(makeBox(Vec3(1.0f))), Material::lit(Color::white()));
    r.setColor(Color(1, 0, 0));
    // Instantiated after the original got its own instance. If the copy took over just the
    // pointer, turning it blue would also turn the original blue.
    GameObject& copy = scene.instantiate(o);
    auto* rc = copy.getComponent<MeshRenderer>();
    EXPECT_EQ(rc->getColor(), Color(1, 0, 0));
    rc->setColor(Color(0, 0, 1));
    EXPECT_EQ(r.getColor(), Color(1, 0, 0));
}

TEST(MeshRendererMaterial, EveryMaterialSlotGetsItsOwnInstance) {
    Scene scene("test", 0, true);
    GameObject& o = scene.createObject("o");
    auto& r = o.addComponent<MeshRenderer>();
    auto rope = Material::lit(Color(1, 1, 1));
    auto tray = Material::lit(Color(0.5f, 0.5f, 0.5f));
    r.setSharedMaterials({rope, tray});
    // Asking for the list gives every slot its own instance, even slot 0, which is not written to
    // here. Afterwards sharedMaterials returns these instances, so slot 1 reads red while tray
    // stays grey.
    auto& mats = r.materials();
    ASSERT_EQ(mats.size(), 2u);
    mats[1]->color = Color(1, 0, 0);
    EXPECT_EQ(tray->color, Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(r.sharedMaterials()[1]->color, Color(1, 0, 0));
    EXPECT_NE(mats[0], rope);
}

TEST(MeshRendererBounds, WorldBoundsFollowTheTransform) {
    Scene scene("test", 0, true);
    GameObject& o = scene.createObject("o");
    o.transform().setPosition(Vec3(2, 3, 4));
    o.transform().setLocalScale(Vec3(2, 1, 1));
    auto& r =
        o.addComponent<MeshRenderer>(share(makeBox(Vec3(1.0f))), Material::lit(Color::white()));
    // The unit box has half extents of 0.5; the scale doubles x to 1.0 and leaves y alone.
    const Aabb b = r.worldBounds();
    EXPECT_NEAR(b.center().x, 2.0f, 1e-5f);
    EXPECT_NEAR(b.extents().x, 1.0f, 1e-5f);
    EXPECT_NEAR(b.extents().y, 0.5f, 1e-5f);
    // Without a mesh the bounds are invalid, not a point at the object's position, so callers have
    // to check valid() before using them.
    r.mesh = nullptr;
    EXPECT_FALSE(r.worldBounds().valid());
}

}  // namespace
}  // namespace rf
