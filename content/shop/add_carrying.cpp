#include "content/shop/add_carrying.h"

#include "content/shop/model_parts.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "player/rope_look.h"
#include "tray/bag.h"
#include "tray/rope.h"
#include "tray/tray.h"
#include "tray/tray_carrier.h"

namespace rf::content {

namespace {

const Color kBoard = Color::hex(0x7a4e2a);
const Color kRope = Color::hex(0xd8c08a);
const Color kSteel = Color::hex(0x8c96a0);
const Color kRoller = Color::hex(0xe0a020);

constexpr int kTailKnots = 4;
constexpr float kKnotGap = 0.18f;
constexpr int kRopeSegments = 16;

// The base board turns by the tilt the carrier gives its bone, about (tilt, 0, -180); the board
// under the bone turns the half turn back, so that no tilt shows the board level.
Transform& addBaseBone(Scene& scene, Transform& trayRoot) {
    GameObject& bone = scene.createObject("base_bone", &trayRoot);
    bone.transform().setLocalPosition(Vec3(0.0f, -0.2f, 0.0f));
    bone.transform().setLocalEulerAngles(Vec3(0.0f, 0.0f, -180.0f));
    addPart(scene, bone.transform(), "base_board",
            share(makeBox(BoxShape{Vec3(3.4f, 0.15f, 3.4f), 0.05f})), kBoard, Vec3(0.0f),
            Vec3(0.0f, 0.0f, 180.0f));
    return bone.transform();
}

void addRopeTail(Scene& scene, GameObject& tray, const Vec3& hangsFrom, float speed) {
    GameObject& holder = scene.createObject("rope_tail");
    // The knots share one mesh, which is given the rope colour itself, so the material stays white
    // and does not tint it a second time.
    const auto mesh = share(makeSphere(0, 0.05f, kRope));
    for (int i = 0; i < kTailKnots; ++i) {
        GameObject& knot = scene.createObject("knot", &holder.transform());
        // These are world positions, and the holder has no parent, so the tail does not move
        // rigidly with the tray. The knots start 0.18, 0.36, 0.54 and 0.72 below the starting
        // point.
        knot.transform().setPosition(hangsFrom - Vec3(0.0f, kKnotGap * float(i + 1), 0.0f));
        knot.addComponent<MeshRenderer>(mesh, Material::lit(Color::white(), "knot"));
    }
    Bag& bag = scene.createObject("rope_tail_follow").addComponent<Bag>();
    bag.MainObj = &tray;
    bag.FollowersHolder = &holder;
    bag.Speed = speed;
}

}  // namespace

TrayCarrier& addTrayCarrying(Scene& scene, Tray& tray, GameObject& trayHolder,
                             const CarryLevelData& data) {
    GameObject& object = tray.gameObject();
    Transform& root = object.transform();
    TrayCarrier& carrier = object.addComponent<TrayCarrier>();
    carrier.trayHolder = &trayHolder;
    carrier.bone_1 = tray.bone_1;
    carrier.bone_2 = tray.bone_2;
    carrier.center = tray.center;
    // A tray without a rope renderer leaves RopesHolder unset and hides nothing. Otherwise the
    // whole object is switched off, which takes the tray's body along, as both are drawn by that
    // renderer.
    if (MeshRenderer* ropes = tray.s_rend.get()) {
        carrier.RopesHolder = &ropes->gameObject();
        ropes->gameObject().setActive(false);
    }
    carrier.offset_OnGround = data.offsetOnGround;
    carrier.offset_OnWall = data.offsetOnWall;
    carrier.delta_y_offset = data.deltaYOffset;
    carrier.base_bone = &addBaseBone(scene, root);
    GameObject& probe = scene.createObject("cast_pos", &root);
    // The offset is in the tray's own units: under the 0.3 scale from addTray, 2 along z is 0.6 in
    // the world.
    probe.transform().setLocalPosition(Vec3(0.0f, -0.2f, 2.0f));
    carrier.castPos = &probe.transform();
    // The tail is laid out below the holder's position, not the tray's own, so the holder must
    // already stand in its place.
    addRopeTail(scene, object, trayHolder.transform().position(), data.chainSpeed);
    return carrier;
}

Rope& addClimbingRope(Scene& scene, Transform& player, const CarryLevelData& data,
                      GameObject* shownWith) {
    const Vec3 top = data.ropeAnchor;
    GameObject& rail = scene.createObject("rope_rail");
    rail.transform().setPosition(top + Vec3(0.0f, 0.35f, 0.0f));
    // Cylinders are built along y; the quarter turn about z lays the rail along x.
    rail.transform().setEulerAngles(Vec3(0.0f, 0.0f, 90.0f));
    rail.addComponent<MeshRenderer>(share(makeCylinder(8, 0.08f, data.railLength)),
                                    Material::lit(kSteel, "rail"));

    GameObject& anchor = scene.createObject("rope_anchor");
    anchor.transform().setPosition(top);
    addPart(scene, anchor.transform(), "carabiner", share(makeBox(Vec3(0.25f, 0.4f, 0.1f))), kSteel,
            Vec3(0.0f));
    GameObject& start = scene.createObject("rope_start", &anchor.transform());
    // Half of the carabiner's height of 0.4, so the rope leaves from its lower end. With the
    // default anchor at y 15 the rail lies at 15.35 and the rope starts at 14.8.
    start.transform().setLocalPosition(Vec3(0.0f, -0.2f, 0.0f));

    GameObject& roller = scene.createObject("rail_roller");
    roller.transform().setPosition(top + Vec3(0.0f, 0.35f, 0.0f));
    // The roller is two nested objects, so that sliding along the rail and spinning can be set on
    // separate transforms.
    GameObject& spin = scene.createObject("roller_spin", &roller.transform());
    addPart(scene, spin.transform(), "wheel", share(makeCylinder(10, 0.2f, 0.12f)), kRoller,
            Vec3(0.0f), Vec3(90.0f, 0.0f, 0.0f));

    RopeSettings settings;
    settings.segments = kRopeSegments;
    SimulatedRope& simulated =
        scene.createObject("climbing_rope").addComponent<SimulatedRope>(settings);
    simulated.setStart(&start.transform());
    simulated.setEnd(&player);
    // The simulation and the drawing take the same segment count. With fewer drawn segments than
    // simulated ones, the rope's far end would go undrawn.
    RopeLook& look = addRopeLook(scene, simulated, kRopeSegments, kRope, 0.07f);
    look.shownWith = shownWith;
    // A transform without a Player gives null here, and the rope is then drawn without regard to
    // leaving the level.
    look.climber = player.gameObject().getComponent<Player>();

    Rope& rope = scene.createObject("rope_driver").addComponent<Rope>();
    rope.mainRope_cursor = &simulated;
    rope.startPoint = &start.transform();
    rope.targetObj = &player;
    rope.RopeHolder = &anchor.transform();
    rope.rail_cylinder = &roller.transform();
    rope.rail_cyl_rot = &spin.transform();
    rope.delta = data.anchorDelta;
    return rope;
}

}  // namespace rf::content
