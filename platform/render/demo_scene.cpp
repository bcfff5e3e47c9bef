/*
 * Fills a scene from code with fixed content that exercises the renderer. buildRenderDemoScene
 * sets up fog, camera, sun and ground itself, then hands the scene to one helper each for the
 * wall, gems, effects, miner and HUD. Objects that show a mesh go through addMesh, which joins a
 * mesh, a material and a position. Layout and variation come from arithmetic on loop counters
 * instead of random numbers, so the blocks and gems are placed alike on every run.
 */
#include "platform/render/demo_scene.h"

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/ui_camera.h"
#include "platform/render/world_text.h"
#include "platform/ui/ui_builder.h"

namespace rf {

namespace {

// The wall is centred on x = 0 and rises from y = 0, so changing the column count widens it to
// both sides while more rows only make it taller.
constexpr int kCols = 9;
constexpr int kRows = 14;

// Sandstone at the foot of the wall up to dark basalt and glowing crystal at the top.
const Color kBands[] = {Color::hex(0xf2c27b), Color::hex(0xe09a5a), Color::hex(0xc7774a),
                        Color::hex(0x9c6a58), Color::hex(0x6f6478), Color::hex(0x4a4d63),
                        Color::hex(0x58c8e8)};

// Returns a new material on each call, so the chips in buildEffects can be changed without
// touching the wall. Plain rock keeps the default specular of 0 and stays matte; crystal gets a
// highlight and an emission that is added after lighting.
std::shared_ptr<Material> rockMaterial(const Color& c, bool crystal) {
    auto m = Material::lit(c, "rock");
    if (crystal) {
        m->emission = Color(0.05f, 0.25f, 0.35f);
        m->specular = 0.6f;
        m->shininess = 40.0f;
    }
    return m;
}

// The position is local to the parent when one is given. The returned reference lets callers chain
// further changes, as the pick does for its tilt and the ground for its shadow flag.
GameObject& addMesh(Scene& scene, const char* name, std::shared_ptr<Mesh> mesh,
                    std::shared_ptr<Material> material, const Vec3& position,
                    Transform* parent = nullptr) {
    GameObject& o = scene.createObject(name, parent);
    o.transform().setLocalPosition(position);
    o.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return o;
}

void buildWall(Scene& scene) {
    GameObject& wall = scene.createObject("Wall");
    // Five meshes with deeper chips, as blocks wear down, shared by the whole wall.
    std::vector<std::shared_ptr<Mesh>> versions;
    // Version 0 has no chips because no remainder is below 0. Version 1 cuts only corner 5 by
    // 0.17, while version 4 cuts corners 1, 2, 5 and 6 by 0.32, still less than the half size of
    // 0.49.
    for (int v = 0; v < 5; ++v) {
        BoxShape shape;
        shape.size = Vec3(0.98f);
        shape.bevel = 0.06f;
        shape.colorJitter = 0.07f;
        // The wall is seen from the -z side, so faces lying wholly behind a block's centre are
        // left out to save triangles.
        shape.openBack = true;
        for (int c = 0; c < 8; ++c)
            shape.chips[c] = ((c * 5 + v * 3) % 7 < v) ? 0.12f + 0.05f * v : 0.0f;
        versions.push_back(share(makeBox(shape)));
    }
    std::vector<std::shared_ptr<Material>> bands;
    // Band 6 is the last colour and the only one made as crystal.
    for (int b = 0; b < 7; ++b) bands.push_back(rockMaterial(kBands[b], b == 6));
    for (int y = 0; y < kRows; ++y)
        for (int x = 0; x < kCols; ++x) {
            // With 14 rows each band covers two of them: row 3 gives 21 / 14 = 1 and row 13 gives
            // 91 / 14 = 6. The min keeps the index inside kBands.
            const int band = std::min(y * 7 / kRows, 6);
            // Multipliers that share no factor with 5 change the version between neighbours along
            // both directions, so repeats don't line up in rows or columns.
            const int version = (x * 7 + y * 3) % 5;
            // A few blocks stand out of the face and throw shadows on it.
            const float out = (x * 5 + y * 11) % 13 == 0 ? -0.45f : 0.0f;
            // Columns 0 to 8 land at x = -4 to 4. The extra 0.5 in y lifts the centred block so
            // that the bottom row stands on the ground.
            const Vec3 pos(float(x) - (kCols - 1) * 0.5f, float(y) + 0.5f, out);
            // All 126 blocks draw from five meshes and seven materials, which keeps the number of
            // distinct batches low.
            addMesh(scene, "Block", versions[version], bands[band], pos, &wall.transform());
        }
}

void buildGems(Scene& scene) {
    const Color colours[] = {Color::hex(0xff3b5c), Color::hex(0x3bff7a), Color::hex(0xffd23b),
                             Color::hex(0xb04bff), Color::hex(0x4bb8ff)};
    GemShape shape;
    shape.radius = 0.32f;
    // One mesh serves all five gems; only the materials differ, because each needs its own colour
    // and emission.
    auto gem = share(makeGem(shape));
    for (int i = 0; i < 5; ++i) {
        auto m = Material::lit(colours[i], "gem");
        m->specular = 1.0f;
        m->shininess = 48.0f;
        m->emission = colours[i] * 0.25f;
        // The gems are spaced 1.3 apart from x = -2.6 to 2.6, in front of the wall's face.
        GameObject& g = addMesh(scene, "Gem", gem, m, Vec3(-2.6f + 1.3f * i, 0.45f, -1.6f));
        // The tilt is the same for each gem, while the second angle grows from 0 to 80 degrees so
        // that their facets catch the light differently.
        g.transform().setLocalEulerAngles(Vec3(-70.0f, 20.0f * i, 0.0f));
        // As a child at the local origin, the glow follows its gem when that moves.
        GameObject& glow = scene.createObject("Glow", &g.transform());
        glow.transform().setLocalPosition(Vec3(0.0f));
        addGlowSprite(glow, Color(colours[i].r, colours[i].g, colours[i].b, 0.6f), 1.4f);
    }
}

void buildEffects(Scene& scene) {
    GameObject& chips = scene.createObject("Chips");
    chips.transform().setPosition(Vec3(1.5f, 4.0f, -0.6f));
    chips.transform().setEulerAngles(Vec3(-60.0f, 0.0f, 0.0f));
    auto& ps = chips.addComponent<ParticleSystem>();
    ps.renderMode = ParticleRenderMode::Mesh;
    ps.mesh = share(makeBox(BoxShape{Vec3(1.0f), 0.15f}));
    // A material made for the chips alone, in the colour of the wall's third band.
    ps.material = rockMaterial(kBands[2], false);
    ps.castShadows = true;
    ps.shape = ParticleShape::Cone;
    ps.coneAngle = 50.0f;
    ps.looping = true;
    // Longer than the longest chip lifetime of 1.4, so one burst has died out before the next loop
    // begins.
    ps.duration = 1.6f;
    ps.bursts = {{0.0f, 14}};
    ps.startSpeed = {3.0f, 5.5f};
    ps.startSize = {0.12f, 0.26f};
    ps.startLifetime = {1.0f, 1.4f};
    ps.endSize = 0.2f;

    // Parented to the chips so that both start from the same point, with the same 1.6 duration to
    // keep their bursts in step.
    GameObject& sparkles = scene.createObject("Sparkles", &chips.transform());
    auto& sp = sparkles.addComponent<ParticleSystem>();
    sp.sprite = textures::sparkle();
    sp.startColor = Color(1.0f, 0.9f, 0.5f, 1.0f);
    sp.shape = ParticleShape::Sphere;
    sp.looping = true;
    sp.duration = 1.6f;
    sp.bursts = {{0.0f, 12}};
    sp.startSpeed = {1.0f, 2.5f};
    sp.startSize = {0.35f, 0.6f};
    sp.startLifetime = {0.5f, 0.9f};
    sp.gravity = 0.2f;

    GameObject& popup = scene.createObject("PricePopup");
    // Placed at z = -1.6, ahead of the wall's face, so the blocks don't hide the text.
    popup.transform().setPosition(Vec3(-1.3f, 1.6f, -1.6f));
    auto& text = popup.addComponent<WorldText>();
    text.text = "+150";
    text.fontSize = 0.55f;
    text.color = Color::hex(0xffe14a);
}

void buildMiner(Scene& scene) {
    GameObject& miner = scene.createObject("Miner");
    // The miner's origin is at its feet. Body parts are children with local heights, so moving or
    // turning this one object carries the whole figure.
    miner.transform().setPosition(Vec3(-3.0f, 0.0f, -2.6f));
    auto body = Material::lit(Color::hex(0x2f7de1), "overalls");
    // The 1.1 high capsule is centred at 0.7 and spans 0.15 to 1.25. The head begins at 1.19, so
    // the two overlap and leave no gap at the neck.
    addMesh(scene, "Body", share(makeCapsule(0.32f, 1.1f, 10)), body, Vec3(0, 0.7f, 0),
            &miner.transform());
    addMesh(scene, "Head", share(makeSphere(1, 0.26f)), Material::lit(Color::hex(0xffc99a)),
            Vec3(0, 1.45f, 0), &miner.transform());
    auto helmet = Material::lit(Color::hex(0xffc21a), "helmet");
    helmet->specular = 0.5f;
    addMesh(scene, "Helmet", share(makeCylinder(10, 0.3f, 0.16f)), helmet, Vec3(0, 1.62f, 0),
            &miner.transform());
    // A prism is centred on its own origin, so the 35 degree tilt turns the pick about its middle.
    addMesh(scene, "Pick", share(makePrism(4, 0.06f, 1.0f)), Material::lit(Color::hex(0x8a5a3a)),
            Vec3(0.4f, 0.9f, -0.1f), &miner.transform())
        .transform()
        .setLocalEulerAngles(Vec3(0, 0, 35.0f));
}

void buildHud(Scene& scene) {
    UiCanvas& canvas = createCanvas(scene, "HUD");
    canvas.camera = mainCameraForUi();
    GameObject& root = canvas.gameObject();
    UiImage& top = createImage(root, "TopPanel", UiLayout::at({0.5f, 1.0f}, {0, -40}, {1000, 170}),
                               Color(0.1f, 0.12f, 0.2f, 0.72f), 48);
    top.outlineWidth = 6;
    top.outlineColor = Color(1, 1, 1, 0.35f);
    // Coin, money, level bar and level label are children of the panel and move with it, while the
    // upgrade button hangs from the canvas root.
    GameObject& panel = top.gameObject();
    createImage(panel, "Coin", UiLayout::at({0.0f, 0.5f}, {100, 0}, {96, 96}), Color::hex(0xffc62e),
                48)
        .outlineWidth = 8;
    createLabel(panel, "Money", UiLayout::at({0.0f, 0.5f}, {170, 0}, {300, 110}), "1250", 84,
                Color::white(), TextAlign::Left)
        .shadow = true;
    UiSlider& level =
        createSlider(panel, "LevelBar", UiLayout::at({1.0f, 0.5f}, {-50, -22}, {420, 44}),
                     Color(0, 0, 0, 0.45f), Color::hex(0x5ee35a), 22);
    level.setValue(0.62f);
    createLabel(panel, "Level", UiLayout::at({1.0f, 0.5f}, {-50, 36}, {420, 56}), "Level 3", 44,
                Color::white());

    UiButton& upgrade = createButton(
        root, "Upgrade", UiLayout::at({0.5f, 0.0f}, {0, 180}, {640, 170}), Color::hex(0xff9f1c),
        [] {}, 60);
    createLabel(upgrade.gameObject(), "Text", UiLayout::fill(), "UPGRADE", 80, Color::white())
        .shadow = true;
}

}  // namespace

void buildRenderDemoScene(Scene& scene) {
    RenderWorld& world = scene.service<RenderWorld>();
    // The wall's front plane is within about 24 units of the camera, so fog starting at 25 leaves
    // it clear and fades only what lies farther off.
    world.environment.fogStart = 25.0f;
    world.environment.fogEnd = 90.0f;

    GameObject& camera = scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition(Vec3(0.0f, 7.5f, -22.0f));
    camera.transform().setEulerAngles(Vec3(6.0f, 0.0f, 0.0f));
    // At 22 units, 55 degrees vertical on the default 540 by 960 screen shows about 6.4 units to
    // either side, enough for the wall's 4.5.
    camera.addComponent<Camera>().fieldOfView = 55.0f;

    GameObject& sun = scene.createObject("Sun");
    sun.transform().setEulerAngles(Vec3(50.0f, -35.0f, 0.0f));
    // The light keeps its defaults; the shadow distance of 32 reaches past the wall, 22 units from
    // the camera.
    sun.addComponent<Light>();

    auto ground = Material::lit(Color::hex(0x8fd16a), "grass");
    // Nothing lies below the ground to receive its shadow. The component pointer is used without a
    // check because addMesh has just added the renderer.
    addMesh(scene, "Ground", share(makePlane(Vec2(80.0f, 80.0f), 16)), ground, Vec3(0, 0, 0))
        .getComponent<MeshRenderer>()
        ->castShadows = false;
    auto path = Material::lit(Color::hex(0xe8cf94), "path");
    // The slab spans y = -0.03 to 0.07, so its top stands clear of the ground plane and the two
    // don't flicker against each other.
    addMesh(scene, "Path", share(makeBox(BoxShape{Vec3(12.0f, 0.1f, 3.2f), 0.04f})), path,
            Vec3(0, 0.02f, -2.2f));

    buildWall(scene);
    buildGems(scene);
    buildEffects(scene);
    buildMiner(scene);
    buildHud(scene);
}

}  // namespace rf
