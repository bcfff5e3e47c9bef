#include "content/environment/level_look.h"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/environment/ground_look.h"
#include "platform/core/color_json.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/render/light.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_world.h"
#include "platform/render/texture.h"

namespace rf::content {

namespace {

void read(const nlohmann::json& j, const char* key, Color& out) {
    if (j.contains(key)) out = j.at(key).get<Color>();
}
template <class T>
void read(const nlohmann::json& j, const char* key, T& out) {
    // A key that holds null counts as present, so for a number get throws instead of keeping the
    // default. A fraction read into an int is cut off: 14.9 becomes 14.
    if (j.contains(key)) out = j.at(key).get<T>();
}

template <class E>
void readName(const nlohmann::json& j, const char* key,
              std::initializer_list<std::pair<std::string_view, E>> names, E& out) {
    if (!j.contains(key)) return;
    const nlohmann::json& value = j.at(key);
    // get_ref throws a type error when the value is not a string, so only real strings reach the
    // search.
    const std::string& name = value.get_ref<const std::string&>();
    std::string known;
    for (const auto& [n, e] : names) {
        if (n == name) {
            out = e;
            return;
        }
        known += (known.empty() ? "" : ", ") + std::string(n);
    }
    // Reached when no name matched, with `out` untouched and `known` complete. A hill_shape of
    // "dome" gives: hill_shape "dome" is not one of round, peaks, mesas.
    throw nlohmann::json::other_error::create(
        501, std::string(key) + " \"" + name + "\" is not one of " + known, &value);
}

GameObject& addMesh(Scene& scene, const char* name, Mesh mesh, std::shared_ptr<Material> material,
                    const Vec3& position, Transform* parent, bool shadows = true) {
    // The position is local to the parent, so parts of a tree or a cap on a hill are placed
    // relative to it and follow its turn and scale.
    GameObject& o = scene.createObject(name, parent);
    o.transform().setLocalPosition(position);
    o.addComponent<MeshRenderer>(share(std::move(mesh)), std::move(material)).castShadows = shadows;
    return o;
}

// Centred on the origin like the other shapes, apex up; few large facets.
Mesh makeCone(int sides, float radius, float height) {
    const float y = height * 0.5f;
    std::vector<Vec3> base;
    for (int i = 0; i < sides; ++i) {
        const float t = 2.0f * kPi * float(i) / float(sides);
        base.push_back(Vec3(radius * std::cos(t), -y, radius * std::sin(t)));
    }
    MeshBuilder b;
    b.addFace(base);
    const Vec3 apex(0.0f, y, 0.0f);
    // The modulo closes the ring: with 6 sides the last face joins corner 5 back to corner 0.
    for (int i = 0; i < sides; ++i)
        b.addFace({base[std::size_t(i)], base[std::size_t((i + 1) % sides)], apex});
    return b.build();
}

// One set is made per backdrop and shared by its hills and trees. `caps` stays null when the look
// has none, and addSharpHill tests for that.
struct BackdropMaterials {
    std::shared_ptr<Material> hills, farHills, caps, leaves, trunk;
};

BackdropMaterials backdropMaterials(const LevelLook& look) {
    BackdropMaterials m{Material::lit(look.hills, "hills"),
                        Material::lit(look.farHills, "far hills"), nullptr,
                        Material::lit(look.trees, "leaves"), Material::lit(look.trunks, "trunk")};
    if (look.caps) {
        m.caps = Material::lit(*look.caps, "caps");
        // The glow scales the cap's own colour: a red of 0.8 with a capsGlow of 0.5 emits 0.4.
        m.caps->emission = Color(look.caps->r * look.capsGlow, look.caps->g * look.capsGlow,
                                 look.caps->b * look.capsGlow);
    }
    return m;
}

// A peak or a mesa of height `h` with its cap, standing on the ground at `at`.
void addSharpHill(Scene& scene, const LevelLook& look, const BackdropMaterials& m,
                  std::shared_ptr<Material> body, float h, float radius, Vec3 at, float turn,
                  Transform& root) {
    const bool peak = look.hillShape == HillShape::Peaks;
    Mesh mesh = peak ? makeCone(6, radius, h) : makePrism(6, radius, h);
    // Replaces the caller's y. The shape is centred, so this sinks its foot 0.5 below the ground:
    // with h 9 the centre is at 4 and the hill spans -0.5 to 8.5.
    at.y = h * 0.5f - 0.5f;
    GameObject& hill = addMesh(scene, "Hill", std::move(mesh), std::move(body), at, &root, false);
    hill.transform().setLocalEulerAngles(Vec3(0, turn, 0));
    if (!m.caps) return;
    // The cap sits a little proud of the hill's faces so the two never fight for a pixel.
    if (peak) {
        // A cone is 0.32 of its radius wide at 0.32 of its height below the tip, so the cap
        // follows the slope and 1.08 widens it. With h 10 the cap is 3.2 high and its tip is at
        // 5.1, just above the hill's 5.
        const float ch = h * 0.32f;
        addMesh(scene, "Cap", makeCone(6, radius * 0.32f * 1.08f, ch), m.caps,
                Vec3(0, h * 0.5f - ch * 0.5f + 0.1f, 0), &hill.transform(), false);
    } else {
        // A mesa has straight sides, so the cap keeps nearly the full radius. With h 10 it is 1.4
        // high and spans 3.65 to 5.05 around the hill's centre, covering the flat top at 5.
        const float ch = h * 0.14f;
        addMesh(scene, "Cap", makePrism(6, radius * 1.03f, ch), m.caps,
                Vec3(0, h * 0.5f - ch * 0.5f + 0.05f, 0), &hill.transform(), false);
    }
}

void addHills(Scene& scene, const LevelLook& look, const BackdropMaterials& m, Random& rng,
              float wallCenterX, Transform& root) {
    for (int i = 0; i < 9; ++i) {
        // Nine hills 11 apart, centred on the wall: the offsets run from -44 to 44 before the
        // shift of up to 2 either way.
        const float x = wallCenterX + (float(i) - 4.0f) * 11.0f + rng.range(-2.0f, 2.0f);
        const float h = look.hillHeight * rng.range(0.6f, 1.3f);
        const auto& body = i % 2 ? m.hills : m.farHills;
        if (look.hillShape == HillShape::Round) {
            const float radius = rng.range(6.0f, 9.0f);
            GameObject& hill =
                addMesh(scene, "Hill", makeSphere(1, radius), body,
                        Vec3(x, -2.5f, 26.0f + rng.range(0.0f, 14.0f)), &root, false);
            hill.transform().setLocalEulerAngles(Vec3(0, rng.range(0.0f, 360.0f), 0));
            // The dome's centre lies 2.5 below the ground and its height is radius times h / 8. A
            // radius of 8 with h 9 reaches 9 above the centre, so about 6.5 shows.
            hill.transform().setLocalScale(Vec3(1.4f, h / 8.0f, 1.0f));
            continue;
        }
        // The draws go into locals one by one because C++ does not fix the order in which function
        // arguments are evaluated, and that order decides which value each one gets.
        const float radius = rng.range(6.0f, 9.0f);
        const float z = 26.0f + rng.range(0.0f, 14.0f);
        const float turn = rng.range(0.0f, 360.0f);
        // At the default hillHeight of 9, h runs from 5.4 to 11.7, which makes mesas about 4 to
        // 8.8 high and peaks about 7.6 to 16.4.
        addSharpHill(scene, look, m, body,
                     look.hillShape == HillShape::Mesas ? h * 0.75f : h * 1.4f, radius,
                     Vec3(x, 0, z), turn, root);
    }
}

// Parts are laid out with the tree's foot at y 0. The cactus draws one random number, the boulder
// two and the others none, so changing the kind also moves the trees that come after the first.
void addTreeParts(Scene& scene, const LevelLook& look, const BackdropMaterials& m, Random& rng,
                  Transform& tree) {
    switch (look.treeKind) {
        case TreeKind::Round:
            addMesh(scene, "Trunk", makeCylinder(6, 0.22f, 1.2f), m.trunk, Vec3(0, 0.6f, 0), &tree);
            addMesh(scene, "Crown", makePrism(7, 1.1f, 2.6f), m.leaves, Vec3(0, 2.4f, 0), &tree);
            break;
        case TreeKind::Pine:
            addMesh(scene, "Trunk", makeCylinder(6, 0.2f, 1.0f), m.trunk, Vec3(0, 0.5f, 0), &tree);
            addMesh(scene, "Crown", makeCone(7, 1.3f, 2.2f), m.leaves, Vec3(0, 2.0f, 0), &tree);
            addMesh(scene, "Top", makeCone(7, 0.95f, 1.8f), m.leaves, Vec3(0, 3.1f, 0), &tree);
            break;
        case TreeKind::Cactus:
            addMesh(scene, "Stem", makePrism(6, 0.32f, 2.8f), m.leaves, Vec3(0, 1.4f, 0), &tree);
            // The joint bridges the gap between the stem, 0.32 in radius, and the arm, whose axis
            // stands 0.62 away.
            addMesh(scene, "Joint", makeBox(Vec3(0.5f, 0.28f, 0.28f)), m.leaves,
                    Vec3(0.4f, 1.2f, 0), &tree);
            addMesh(scene, "Arm", makePrism(6, 0.2f, 1.0f), m.leaves, Vec3(0.62f, 1.6f, 0), &tree);
            addMesh(scene, "Joint", makeBox(Vec3(0.5f, 0.24f, 0.24f)), m.leaves,
                    Vec3(-0.4f, 1.7f, 0), &tree);
            addMesh(scene, "Arm", makePrism(6, 0.18f, 0.8f), m.leaves, Vec3(-0.6f, 2.0f, 0), &tree);
            tree.setLocalEulerAngles(Vec3(0, rng.range(0.0f, 360.0f), 0));
            break;
        case TreeKind::Boulder: {
            GameObject& stone =
                addMesh(scene, "Boulder", makeSphere(0, 1.0f), m.leaves, Vec3(0, 0.35f, 0), &tree);
            stone.transform().setLocalScale(Vec3(1.4f, 0.85f, 1.1f));
            stone.transform().setLocalEulerAngles(Vec3(0, rng.range(0.0f, 360.0f), 0));
            // A shard of crystal breaking out of the stone.
            GameObject& shard = addMesh(scene, "Shard", makeCone(4, 0.28f, 1.4f), m.trunk,
                                        Vec3(0.5f, 0.9f, 0), &tree);
            // A negative turn about z tips the point towards +x, the side of the stone the shard
            // stands on.
            shard.transform().setLocalEulerAngles(Vec3(0, 0, -rng.range(10.0f, 35.0f)));
            break;
        }
    }
}

// The backdrop is scenery, not gameplay: it draws from its own generator so that a level's
// wall and gems stay the same for a seed whatever the backdrop does.
void addBackdrop(Scene& scene, const LevelLook& look, float wallCenterX, float wallWidth) {
    // The seed depends on the tree count alone, so a level looks the same on every run, and
    // changing the count reshuffles the hills too.
    Random rng(0x5eed0f + std::uint64_t(look.treeCount));
    GameObject& root = scene.createObject("Backdrop");
    const BackdropMaterials m = backdropMaterials(look);
    addHills(scene, look, m, rng, wallCenterX, root.transform());
    for (int i = 0; i < look.treeCount; ++i) {
        // Trees stand to the sides of the wall and behind it, never in front of the play area.
        const bool left = i % 2 == 0;
        // Measured from the wall's centre, so a tree stands 8 to 22 past the wall's edge: for a
        // wall 20 wide, 18 to 32 from the centre.
        const float side = wallWidth * 0.5f + rng.range(8.0f, 22.0f);
        const float x = wallCenterX + (left ? -side : side);
        const float z = rng.range(-2.0f, 18.0f);
        const float s = rng.range(0.8f, 1.5f);
        GameObject& tree = scene.createObject("Tree", &root.transform());
        tree.transform().setLocalPosition(Vec3(x, 0, z));
        tree.transform().setLocalScale(Vec3(s));
        addTreeParts(scene, look, m, rng, tree.transform());
    }
}

}  // namespace

LevelLook parseLevelLook(const nlohmann::json& j) {
    LevelLook look;
    // Anything but an object, null included, gives the plain defaults.
    if (!j.is_object()) return look;
    read(j, "sky_top", look.skyTop);
    read(j, "sky_horizon", look.skyHorizon);
    read(j, "fog", look.fog);
    read(j, "ground", look.ground);
    read(j, "path", look.path);
    read(j, "hills", look.hills);
    read(j, "far_hills", look.farHills);
    read(j, "trees", look.trees);
    read(j, "trunks", look.trunks);
    read(j, "sun", look.sun);
    read(j, "sun_intensity", look.sunIntensity);
    read(j, "tree_count", look.treeCount);
    read(j, "hill_height", look.hillHeight);
    readName(
        j, "hill_shape",
        {{"round", HillShape::Round}, {"peaks", HillShape::Peaks}, {"mesas", HillShape::Mesas}},
        look.hillShape);
    // Here absence has a meaning of its own: the optional stays empty and the hills get no caps.
    if (j.contains("caps")) look.caps = j.at("caps").get<Color>();
    read(j, "caps_glow", look.capsGlow);
    readName(j, "tree_kind",
             {{"round", TreeKind::Round},
              {"pine", TreeKind::Pine},
              {"cactus", TreeKind::Cactus},
              {"boulder", TreeKind::Boulder}},
             look.treeKind);
    read(j, "ambient_sky", look.ambientSky);
    read(j, "ambient_ground", look.ambientGround);
    // The default count is within range, so a failure means the key was given and the lookup of
    // "tree_count" for the error finds it.
    if (look.treeCount < 0 || look.treeCount > kMaxTrees)
        throw nlohmann::json::other_error::create(501,
                                                  "tree_count " + std::to_string(look.treeCount) +
                                                      " is not within 0 to " +
                                                      std::to_string(kMaxTrees),
                                                  &j.at("tree_count"));
    return look;
}

GameObject& addEnvironment(Scene& scene, const LevelLook& look, float wallCenterX,
                           float wallWidth) {
    Environment& env = scene.service<RenderWorld>().environment;
    env.skyTop = look.skyTop;
    env.skyHorizon = look.skyHorizon;
    env.fogColor = look.fog;
    env.ambientSky = look.ambientSky;
    env.ambientGround = look.ambientGround;
    env.skyGround = look.ground;
    env.fogStart = 30.0f;
    env.fogEnd = 110.0f;

    GameObject& sun = scene.createObject("Sun");
    sun.transform().setEulerAngles(Vec3(50.0f, -35.0f, 0.0f));
    Light& light = sun.addComponent<Light>();
    light.color = look.sun;
    light.intensity = look.sunIntensity;

    auto grass = Material::lit(look.ground, "ground");
    grass->texture = groundTexture();
    GameObject& ground = addMesh(scene, "Ground", makePatchworkGround(Vec2(160.0f, 120.0f), 5.0f),
                                 grass, Vec3(wallCenterX, 0, 0), nullptr, false);
    auto path = Material::lit(look.path, "path");
    path->texture = textures::rockNoise();
    addMesh(scene, "Path", makeBox(BoxShape{Vec3(wallWidth + 24.0f, 0.1f, 3.6f), 0.04f}), path,
            Vec3(wallCenterX, 0.02f, -2.4f), nullptr, false);
    addBackdrop(scene, look, wallCenterX, wallWidth);
    return ground;
}

}  // namespace rf::content
