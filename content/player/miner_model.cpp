/*
 * Assembles the miner and its canteen from simple meshes below the objects it is given. Bare
 * joints form the skeleton, and the visible solids hang from them as separate children, so turning
 * a joint carries everything below it. The joint names and their nesting are what the animator's
 * paths look up. The returned rig only points at objects created in the scene.
 */
#include "content/player/miner_model.h"

#include "platform/core/scene.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"

namespace rf::content {

namespace {

const Color kShirt = Color::hex(0x2f7fd0);
const Color kTrousers = Color::hex(0x3a3f5c);
const Color kSkin = Color::hex(0xf0c39a);
const Color kHelmet = Color::hex(0xffc21a);
const Color kBoots = Color::hex(0x5a3b24);
const Color kLamp = Color::hex(0xfff6c0);

GameObject& joint(GameObject& parent, const char* name, const Vec3& local) {
    GameObject& o = parent.scene().createObject(name, &parent.transform());
    o.transform().setLocalPosition(local);
    return o;
}

GameObject& solid(GameObject& parent, const char* name, std::shared_ptr<Mesh> mesh,
                  const Color& color, const Vec3& local) {
    GameObject& o = joint(parent, name, local);
    o.addComponent<MeshRenderer>(std::move(mesh), Material::lit(color, name));
    return o;
}

std::shared_ptr<Mesh> block(const Vec3& size, float bevel = 0.05f) {
    BoxShape shape;
    shape.size = size;
    shape.bevel = bevel;
    return share(makeBox(shape));
}

GameObject& limb(GameObject& parent, const char* name, const Vec3& at, const Vec3& size,
                 const Color& color) {
    GameObject& pivot = joint(parent, name, at);
    // Lowering the block by half its height puts its top at the pivot, so the limb turns about the
    // shoulder, elbow or hip and not about its own middle.
    solid(pivot, "mesh", block(size), color, Vec3(0.0f, -size.y * 0.5f, 0.0f));
    return pivot;
}

}  // namespace

MinerRig buildMinerModel(GameObject& model) {
    MinerRig rig;
    GameObject& hips = joint(model, "Hips", Vec3(0.0f, -0.1f, 0.0f));
    solid(hips, "pelvis", block(Vec3(0.7f, 0.3f, 0.45f)), kTrousers, Vec3(0.0f));

    GameObject& torso = joint(hips, "Torso", Vec3(0.0f, 0.1f, 0.0f));
    solid(torso, "chest", block(Vec3(0.8f, 0.75f, 0.5f), 0.12f), kShirt, Vec3(0.0f, 0.38f, 0.0f));
    solid(torso, "belt", block(Vec3(0.82f, 0.1f, 0.52f)), kBoots, Vec3(0.0f, 0.05f, 0.0f));

    GameObject& head = joint(torso, "Head", Vec3(0.0f, 0.78f, 0.0f));
    solid(head, "face", share(makeSphere(2, 0.27f)), kSkin, Vec3(0.0f, 0.2f, 0.0f));
    solid(head, "nose", share(makeSphere(1, 0.07f)), kSkin, Vec3(0.0f, 0.18f, 0.27f));
    GameObject& helmet = joint(head, "Helmet", Vec3(0.0f, 0.3f, 0.0f));
    solid(helmet, "dome", share(makeSphere(2, 0.31f)), kHelmet, Vec3(0.0f, 0.02f, 0.0f));
    solid(helmet, "brim", share(makeCylinder(16, 0.38f, 0.05f)), kHelmet,
          Vec3(0.0f, -0.06f, 0.03f));
    GameObject& lamp = solid(helmet, "lamp", share(makeCylinder(10, 0.08f, 0.08f)), kLamp,
                             Vec3(0.0f, 0.06f, 0.3f));
    // Tips the cylinder's axis from upright to the z axis, so the lamp's flat face looks forward.
    lamp.transform().setLocalEulerAngles(Vec3(90.0f, 0.0f, 0.0f));
    lamp.getComponent<MeshRenderer>()->material().emission = Color(0.6f, 0.55f, 0.3f);

    GameObject& armL =
        limb(torso, "ArmL", Vec3(-0.5f, 0.68f, 0.0f), Vec3(0.22f, 0.42f, 0.22f), kShirt);
    // The elbow sits at -0.42, the full length of the upper arm, so the forearm begins where that
    // block ends. Changing one length means changing the other.
    GameObject& foreL =
        limb(armL, "ForeL", Vec3(0.0f, -0.42f, 0.0f), Vec3(0.2f, 0.36f, 0.2f), kSkin);
    solid(foreL, "fist", block(Vec3(0.22f), 0.06f), kSkin, Vec3(0.0f, -0.42f, 0.0f));

    GameObject& armR =
        limb(torso, "ArmR", Vec3(0.5f, 0.68f, 0.0f), Vec3(0.22f, 0.42f, 0.22f), kShirt);
    GameObject& foreR =
        limb(armR, "ForeR", Vec3(0.0f, -0.42f, 0.0f), Vec3(0.2f, 0.36f, 0.2f), kSkin);
    // Unlike the left fist, the right one sits below a joint of its own, so a tool parented to
    // that joint follows the whole arm.
    GameObject& hand = joint(foreR, "HandR", Vec3(0.0f, -0.42f, 0.0f));
    solid(hand, "fist", block(Vec3(0.22f), 0.06f), kSkin, Vec3(0.0f));

    GameObject& legL =
        limb(hips, "LegL", Vec3(-0.2f, -0.12f, 0.0f), Vec3(0.28f, 0.72f, 0.3f), kTrousers);
    // Down from the model's origin the sole lies at -0.1 - 0.12 - 0.72 - 0.08 = -1.02, close to
    // the bottom of a character 2 units tall. The shift of 0.06 in z pushes the toes forward.
    solid(legL, "boot", block(Vec3(0.3f, 0.16f, 0.42f)), kBoots, Vec3(0.0f, -0.72f, 0.06f));
    GameObject& legR =
        limb(hips, "LegR", Vec3(0.2f, -0.12f, 0.0f), Vec3(0.28f, 0.72f, 0.3f), kTrousers);
    solid(legR, "boot", block(Vec3(0.3f, 0.16f, 0.42f)), kBoots, Vec3(0.0f, -0.72f, 0.06f));

    rig.hand = &hand;
    // This anchor and the two mounts below hang from the torso, so they lean with the body but
    // stay clear of the arm's swing.
    rig.ikAnchor = &joint(torso, "IkAnchor", Vec3(0.45f, 0.1f, 0.45f));
    rig.back = &joint(torso, "Back", Vec3(0.0f, 0.42f, -0.32f));
    rig.toolRest = &joint(torso, "ToolRest", Vec3(0.15f, 0.5f, -0.3f));
    rig.toolRest->transform().setLocalEulerAngles(Vec3(0.0f, 0.0f, 35.0f));
    return rig;
}

// Two fixed solids without joints, so the canteen moves as one piece with its object.
void buildCanteenModel(GameObject& canteen) {
    solid(canteen, "flask", share(makeCylinder(12, 0.12f, 0.26f)), Color::hex(0x6f8a3a),
          Vec3(0.0f, -0.02f, 0.0f));
    solid(canteen, "cap", share(makeCylinder(8, 0.05f, 0.06f)), Color::hex(0x303030),
          Vec3(0.0f, 0.13f, 0.0f));
}

}  // namespace rf::content
