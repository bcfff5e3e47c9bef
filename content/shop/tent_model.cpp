#include "content/shop/tent_model.h"

#include "camera/cutaway.h"
#include "content/shop/model_parts.h"
#include "platform/render/mesh_builder.h"

namespace rf::content {

namespace {

const Color kCanvasA = Color::hex(0x2f7fd8);
const Color kCanvasB = Color::hex(0xf4f0e6);
const Color kPole = Color::hex(0x6b4526);
const Color kBench = Color::hex(0xa8703e);
const Color kIron = Color::hex(0x4a4f57);
const Color kPennant = Color::hex(0xf2c230);

// One roof slope: a slab from the ridge down to the eave, tilted outwards on side `side`.
void addSlope(Scene& scene, Transform& root, float side, int stripes) {
    const float depth = 4.0f / float(stripes);
    for (int i = 0; i < stripes; ++i) {
        const float z = -2.0f + depth * (float(i) + 0.5f);
        addPart(scene, root, "canvas", share(makeBox(Vec3(2.5f, 0.06f, depth))),
                i % 2 == 0 ? kCanvasA : kCanvasB, Vec3(side * 1.0f, 2.35f, z),
                Vec3(0.0f, 0.0f, side * -38.0f));
    }
}

}  // namespace

GameObject& addTentModel(Scene& scene, const Vec3& position, float yaw) {
    GameObject& root = scene.createObject("tent_model");
    root.transform().setPosition(position);
    root.transform().setEulerAngles(Vec3(0.0f, yaw, 0.0f));
    Transform& t = root.transform();
    addSlope(scene, t, 1.0f, 5);
    addSlope(scene, t, -1.0f, 5);
    // The back wall closes the tent behind the bench; the front stays open.
    MeshBuilder back;
    back.addFace({Vec3(-2.0f, 0.0f, 0.0f), Vec3(2.0f, 0.0f, 0.0f), Vec3(2.0f, 1.6f, 0.0f),
                  Vec3(0.0f, 3.1f, 0.0f), Vec3(-2.0f, 1.6f, 0.0f)});
    back.setInside(Vec3(0.0f, 1.0f, -1.0f));
    back.addFace({Vec3(-2.0f, 0.0f, 0.0f), Vec3(-2.0f, 1.6f, 0.0f), Vec3(0.0f, 3.1f, 0.0f),
                  Vec3(2.0f, 1.6f, 0.0f), Vec3(2.0f, 0.0f, 0.0f)});
    addPart(scene, t, "back_wall", share(back.build()), kCanvasB, Vec3(0.0f, 0.0f, 2.0f));
    for (float z : {-2.0f, 2.0f})
        addPart(scene, t, "pole", share(makePrism(6, 0.08f, 3.2f)), kPole, Vec3(0.0f, 1.6f, z));
    addPart(scene, t, "ridge", share(makeBox(Vec3(0.14f, 0.14f, 4.2f))), kPole,
            Vec3(0.0f, 3.15f, 0.0f));
    addPart(scene, t, "pennant", share(makeBox(Vec3(0.7f, 0.4f, 0.03f))), kPennant,
            Vec3(0.4f, 3.75f, -2.0f));
    addPart(scene, t, "pennant_pole", share(makePrism(6, 0.04f, 0.9f)), kPole,
            Vec3(0.0f, 3.6f, -2.0f));
    addPart(scene, t, "bench", share(makeBox(BoxShape{Vec3(2.2f, 0.9f, 0.9f), 0.05f})), kBench,
            Vec3(0.0f, 0.45f, 1.1f));
    addPart(scene, t, "anvil", share(makeBox(BoxShape{Vec3(0.7f, 0.35f, 0.35f), 0.04f})), kIron,
            Vec3(0.3f, 1.08f, 1.1f));
    Cutaway& cutaway = root.addComponent<Cutaway>();
    cutaway.goneInWallViews = true;
    cutaway.collectParts();
    return root;
}

}  // namespace rf::content
