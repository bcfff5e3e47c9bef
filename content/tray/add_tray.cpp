#include "content/tray/add_tray.h"

#include "camera/readable_sign.h"
#include "platform/core/engine.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"
#include "tray/full_sign_place.h"
#include "tray/tray.h"

namespace rf::content {

namespace {

// The tray model is built at a few times its world size; the stacking radii (1.2 to 3) are in
// its units.
constexpr float kTrayScale = 0.3f;

const Color kWood = Color::hex(0x9a6a3a);
const Color kRope = Color::hex(0xd8c08a);
const Vec3 kSide(0.35f, 0.5f, 3.6f);
constexpr float kSideX = 1.85f;

GameObject& upgradeSparkles(Scene& templates) {
    // The template is looked up by name, so a second tray reuses the first one's effect. Renaming
    // it in only one of these two places would create a new template for each tray.
    if (GameObject* existing = templates.find("tray_upgrade_particle")) return *existing;
    GameObject& o = templates.createObject("tray_upgrade_particle");
    ParticleSystem& p = o.addComponent<ParticleSystem>();
    p.playOnAwake = false;
    p.duration = 0.6f;
    p.bursts = {ParticleBurst{0.0f, 24}};
    p.startLifetime = Vec2(0.5f, 0.9f);
    p.startSpeed = Vec2(2.0f, 4.0f);
    p.startSize = Vec2(0.15f, 0.3f);
    p.shape = ParticleShape::Cone;
    p.coneAngle = 35.0f;
    p.gravity = 0.4f;
    p.sprite = textures::sparkle();
    p.startColor = Color(1.0f, 0.85f, 0.3f);
    p.destroyOnFinish = true;
    return o;
}

// The rope and the tray's body in one renderer, as the rope holder draws them.
std::shared_ptr<Mesh> ropeHolderMesh() {
    MeshBuilder b;
    b.addMesh(makeCylinder(6, 0.06f, 3.0f),
              composeTrs(Vec3(0, 1.7f, 0), Quat(1, 0, 0, 0), Vec3(1)));
    // The rope is submesh 0 and the body submesh 1, and the materials in addTray are listed in the
    // same order. Swapping one without the other would exchange their colours.
    b.nextSubmesh();
    b.addMesh(makeCylinder(12, 2.0f, 0.2f), composeTrs(Vec3(0), Quat(1, 0, 0, 0), Vec3(1)));
    return share(b.build());
}

void addFullSign(Scene& scene, Transform& parent, Tray& tray, GameObject& ropes) {
    GameObject& sign = scene.createObject("max_sprite", &parent);
    sign.addComponent<ReadableSign>();
    FullSignPlace& place = parent.gameObject().addComponent<FullSignPlace>();
    place.sign = &sign;
    place.hangingWith = &ropes;
    place.carried = Vec3(0.0f, 4.5f, 0.0f);
    // On the wall's side of the tray (the tent stands on the other), clear of the tray at its
    // widest by the sign's half width and a gap, about level with the top of the load.
    place.hanging = Vec3(-4.3f, 1.5f, 0.0f);
    sign.transform().setLocalPosition(place.carried);
    GameObject& disc = scene.createObject("backing", &sign.transform());
    SpriteRenderer& back = disc.addComponent<SpriteRenderer>();
    back.billboard = false;
    back.color = Color::hex(0xc41d30);
    back.size = Vec2(3.2f, 1.6f);
    back.sprite = textures::white();
    GameObject& label = scene.createObject("label", &sign.transform());
    label.transform().setLocalPosition(Vec3(0.0f, 0.0f, -0.05f));
    WorldText& text = label.addComponent<WorldText>();
    text.text = "FULL";
    text.fontSize = 1.1f;
    text.billboard = false;
    sign.setActive(false);
    tray.max_sprite = &sign;
}

}  // namespace

Tray& addTray(Scene& scene, const Vec3& position) {
    GameObject& root = scene.createObject("Tray");
    root.transform().setPosition(position);
    root.transform().setLocalScale(Vec3(kTrayScale));
    Tray& tray = root.addComponent<Tray>();

    GameObject& model = scene.createObject("tray_model", &root.transform());
    const float sideX[2] = {kSideX, -kSideX};
    Ref<Transform>* bones[2] = {&tray.bone_1, &tray.bone_2};
    for (int k = 0; k < 2; ++k) {
        GameObject& bone = scene.createObject(k == 0 ? "bone_1" : "bone_2", &model.transform());
        bone.transform().setLocalPosition(Vec3(sideX[k], 0.2f, 0.0f));
        bone.addComponent<MeshRenderer>(share(makeBox(BoxShape{kSide, 0.06f, {}, kWood})),
                                        Material::lit(Color::white(), "tray_side"));
        *bones[k] = &bone.transform();
    }
    GameObject& center = scene.createObject("center", &root.transform());
    center.transform().setLocalPosition(Vec3(0.0f, 0.1f, 0.0f));
    tray.center = &center.transform();

    GameObject& holder = scene.createObject("rope_holder", &root.transform());
    MeshRenderer& rend = holder.addComponent<MeshRenderer>();
    rend.mesh = ropeHolderMesh();
    rend.setSharedMaterials({Material::lit(kRope, "rope"), Material::lit(kWood, "tray")});
    tray.s_rend = &rend;

    addFullSign(scene, root.transform(), tray, holder);

    tray.MoveSpeed = 25.0f;
    tray.radius = 1.2f;
    tray.delta = 30.0f;
    tray.rand_delt = 0.0f;
    tray.deltaHeight = 0.35f;
    tray.deltaHeight_bone = 0.15f;
    tray.delta_scale_x = 0.3f;
    tray.curve_y = AnimationCurve({{0.0f, 0.06f}, {0.3f, 0.02f}, {0.6f, 0.0f}});
    tray.curve_z = AnimationCurve({{0.0f, 0.02f}, {0.5f, 0.0f}});
    tray.overweight_color_rope =
        Gradient({{kRope, 0.0f}, {Color::hex(0xff9a2a), 0.6f}, {Color::hex(0xe8283c), 1.0f}}, {});
    tray.overweight_color = Gradient({{kWood, 0.0f}, {Color::hex(0xd03a2a), 1.0f}}, {});
    tray.Upgrade_particle = &upgradeSparkles(Engine::get().templates());
    return tray;
}

GameObject& trayShowcaseTemplate(Scene& templates) {
    if (GameObject* existing = templates.find("tray_showcase")) return *existing;
    GameObject& root = templates.createObject("tray_showcase");
    for (const float x : {kSideX, -kSideX}) {
        GameObject& side = templates.createObject("side", &root.transform());
        side.transform().setLocalPosition(Vec3(x, 0.2f, 0.0f));
        side.addComponent<MeshRenderer>(share(makeBox(BoxShape{kSide, 0.06f, {}, kWood})),
                                        Material::lit(Color::white(), "tray_side"));
    }
    root.addComponent<MeshRenderer>(share(makeCylinder(12, 2.0f, 0.2f)),
                                    Material::lit(kWood, "tray"));
    // A small heap of the first colours a player meets, as on the tray's card.
    const Color gems[] = {Color::hex(0xe8283c), Color::hex(0x3cc75a), Color::hex(0x4aa3ff),
                          Color::hex(0xffd23f)};
    const Vec3 at[] = {
        {-0.7f, 0.55f, 0.3f}, {0.6f, 0.55f, -0.2f}, {0.0f, 0.55f, -0.8f}, {0.0f, 1.15f, 0.0f}};
    for (int k = 0; k < 4; ++k) {
        GameObject& gem = templates.createObject("gem", &root.transform());
        gem.transform().setLocalPosition(at[k]);
        auto shine = Material::lit(gems[k], "showcase_gem");
        shine->specular = 0.7f;
        gem.addComponent<MeshRenderer>(share(makeSphere(1, 0.55f)), shine);
    }
    return root;
}

}  // namespace rf::content
