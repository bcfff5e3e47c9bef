#include "content/wall/rock_looks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/scene.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace rf::content {

namespace {

// A small generator for the shapes of the content, kept apart from the game's random source so
// that building templates never shifts the draws of a wall.
class ShapeRandom {
public:
    // xorshift32 never leaves a zero state, so a seed that maps to zero starts from one.
    explicit ShapeRandom(std::uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {
        if (state_ == 0) state_ = 1;
    }
    // One xorshift step; the top 24 bits of the state are then divided by 2^24. A float holds 24
    // bits exactly, so the result can be 0 but never reaches 1: a state of 0x80000000 gives 0.5.
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_ >> 8) / 16777216.0f;
    }
    float range(float a, float b) { return a + (b - a) * next(); }

private:
    std::uint32_t state_;
};

struct Crack {
    std::vector<Vec2> points;  // on the face, from the edge inwards
};

// The block's cracks, the same for every version; later versions show more of them.
std::vector<Crack> crackPaths(const Vec3& size, std::uint32_t seed) {
    ShapeRandom rnd(seed);
    const Vec2 h(size.x * 0.5f, size.y * 0.5f);
    // Six steps of 0.16 make a crack at most 0.96 of the shorter side long, so on a 1 by 1 face it
    // can pass the centre but not cross the whole face.
    const float step = std::min(size.x, size.y) * 0.16f;
    std::vector<Crack> cracks(4);
    for (std::size_t c = 0; c < cracks.size(); ++c) {
        // Start on an edge, head roughly to the centre.
        const int edge = int(rnd.next() * 4.0f) % 4;
        // Staying within 0.7 of the half side keeps the starting point away from the corners.
        const float t = rnd.range(-0.7f, 0.7f);
        Vec2 p = edge == 0   ? Vec2(-h.x, t * h.y)
                 : edge == 1 ? Vec2(h.x, t * h.y)
                 : edge == 2 ? Vec2(t * h.x, -h.y)
                             : Vec2(t * h.x, h.y);
        Vec2 dir = glm::normalize(-p + Vec2(rnd.range(-0.2f, 0.2f), rnd.range(-0.2f, 0.2f)));
        cracks[c].points.push_back(p);
        for (int s = 0; s < 6; ++s) {
            const float turn = rnd.range(-0.7f, 0.7f);
            // Turns the heading by up to 0.7 radians, about 40 degrees, either way, which makes
            // the crack zigzag.
            dir = glm::normalize(Vec2(dir.x * std::cos(turn) - dir.y * std::sin(turn),
                                      dir.x * std::sin(turn) + dir.y * std::cos(turn)));
            // Only the first point lies on the edge itself; later ones are held within 96 percent
            // of the half size, so a crack cannot run off the face.
            p = glm::clamp(p + dir * step, -h * 0.96f, h * 0.96f);
            cracks[c].points.push_back(p);
        }
    }
    return cracks;
}

// Segments of each crack shown at a version: 0 for version 0, all of them at the last.
int shownSegments(std::size_t crack, int version) {
    // One row per version, one column per crack. Version 2 shows all six segments of the first
    // crack and three of the second. Each column must not shrink downwards, or a crack would close
    // again as the block wears.
    static const int table[kRockVersions][4] = {
        {0, 0, 0, 0}, {3, 0, 0, 0}, {6, 3, 0, 0}, {6, 6, 4, 0}, {6, 6, 6, 5}};
    return table[std::clamp(version, 0, kRockVersions - 1)][crack];
}

// Lays a flat quad around the line from a to c, half the width to each side. A segment along x
// with width 0.04 gets its corners 0.02 above and below the line.
void addCrackSegment(MeshBuilder& b, const Vec2& a, const Vec2& c, float width, float z) {
    const Vec2 d = c - a;
    const float len = glm::length(d);
    // Clamping can put two neighbouring points on the same spot in a corner; the division by the
    // length below needs a real one.
    if (len < 1e-5f) return;
    const Vec2 n = Vec2(-d.y, d.x) / len * (width * 0.5f);
    b.addFace({Vec3(a - n, z), Vec3(c - n, z), Vec3(c + n, z), Vec3(a + n, z)});
}

Color scaled(const Color& c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

// How far the middle of a block's face stands out of its plane, in cells: enough for its
// facets to catch the sun each a little differently, as a hewn face does.
constexpr float kBulge = 0.06f;

// Appends `box` without its flat front face (the one facing -z) and returns that face's corners
// in order around it.
std::vector<Vec3> addAllButFront(MeshBuilder& b, const Mesh& box) {
    const auto isFront = [&](std::uint32_t i) { return box.vertices[i].normal.z < -0.999f; };
    Mesh rest;
    rest.vertices = box.vertices;
    std::vector<Vec3> front;
    for (std::size_t t = 0; t + 2 < box.indices.size(); t += 3) {
        const std::uint32_t* tri = &box.indices[t];
        if (!(isFront(tri[0]) && isFront(tri[1]) && isFront(tri[2]))) {
            rest.indices.insert(rest.indices.end(), tri, tri + 3);
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            const Vec3& p = box.vertices[tri[k]].position;
            if (std::none_of(front.begin(), front.end(),
                             [&](const Vec3& q) { return glm::length(p - q) < 1e-5f; }))
                front.push_back(p);
        }
    }
    b.addMesh(rest, Mat4(1.0f));
    Vec2 middle(0.0f);
    for (const Vec3& p : front) middle += Vec2(p.x, p.y);
    middle /= float(std::max<std::size_t>(front.size(), 1));
    std::sort(front.begin(), front.end(), [&](const Vec3& a, const Vec3& c) {
        return std::atan2(a.y - middle.y, a.x - middle.x) <
               std::atan2(c.y - middle.y, c.x - middle.x);
    });
    return front;
}

// The front as a hewn face: a grid over it whose inner points stand out of the plane by
// different heights, pulled a little off their places, its cells split on random diagonals, so
// its facets are of uneven size and tilt, each catching the sun differently and a shade off its
// neighbours' colour. The rim keeps the plane, where the bevels meet it. The corners come in
// order around the face.
void addChiselledFront(MeshBuilder& b, const std::vector<Vec3>& corners, const Color& color,
                       float cell, std::uint32_t seed) {
    if (corners.size() != 4) return;
    ShapeRandom rnd(seed * 13u + 5u);
    const auto steps = [&](const Vec3& a, const Vec3& c) {
        return 1 + std::max(1, int(std::round(glm::length(c - a) / cell)));
    };
    const int nu = steps(corners[0], corners[1]);
    const int nv = steps(corners[1], corners[2]);
    const auto at = [&](float u, float v) {
        const Vec3 bottom = corners[0] + (corners[1] - corners[0]) * u;
        const Vec3 top = corners[3] + (corners[2] - corners[3]) * u;
        return bottom + (top - bottom) * v;
    };
    std::vector<Vec3> grid(std::size_t((nu + 1) * (nv + 1)));
    for (int j = 0; j <= nv; ++j)
        for (int i = 0; i <= nu; ++i) {
            const bool rimU = i == 0 || i == nu, rimV = j == 0 || j == nv;
            // Off its place along the rim or, inside, either way, never past its neighbours.
            const float du = rimU ? 0.0f : rnd.range(-0.28f, 0.28f);
            const float dv = rimV ? 0.0f : rnd.range(-0.28f, 0.28f);
            Vec3 p = at((float(i) + du) / float(nu), (float(j) + dv) / float(nv));
            if (!rimU && !rimV) {
                // Higher away from the rim, by more or less.
                const float edge = std::min({float(i), float(nu - i), float(j), float(nv - j)});
                p.z -= kBulge * cell * std::min(1.0f, edge) * rnd.range(0.45f, 1.0f);
            }
            grid[std::size_t(j * (nu + 1) + i)] = p;
        }
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            const Vec3& a = grid[std::size_t(j * (nu + 1) + i)];
            const Vec3& c = grid[std::size_t(j * (nu + 1) + i + 1)];
            const Vec3& d = grid[std::size_t((j + 1) * (nu + 1) + i + 1)];
            const Vec3& e = grid[std::size_t((j + 1) * (nu + 1) + i)];
            const bool flip = rnd.next() < 0.5f;
            b.setColor(scaled(color, rnd.range(0.94f, 1.06f)));
            b.addFace(flip ? std::initializer_list<Vec3>{a, c, d}
                           : std::initializer_list<Vec3>{a, c, e});
            b.setColor(scaled(color, rnd.range(0.94f, 1.06f)));
            b.addFace(flip ? std::initializer_list<Vec3>{a, d, e}
                           : std::initializer_list<Vec3>{c, d, e});
        }
}

// Bits of the rock itself, a hit's chips or a blast's chunks: lit boxes of the wall's stone,
// whole to the end of their flight, so they read as rock and not as sparks.
void drawnAsRockBits(ParticleSystem& ps) {
    ps.endAlpha = 1.0f;
    ps.renderMode = ParticleRenderMode::Mesh;
    ps.mesh = share(makeBox(Vec3(1.0f)));
    ps.blend = BlendMode::Opaque;
    ps.material = ungradedRockMaterial();
}

}  // namespace

std::array<std::shared_ptr<Material>, 7> makeRockMaterials(
    const std::optional<std::array<Color, 7>>& colors) {
    static const std::array<Color, 7> kPalette = {
        Color::hex(0xe6c995),  // soft sandstone
        Color::hex(0xd09a62),  // ochre clay
        Color::hex(0xb0664a),  // red rock
        Color::hex(0x8f8a86),  // grey granite
        Color::hex(0x5f6878),  // slate
        Color::hex(0x3a3a44),  // dark basalt
        Color::hex(0x72d8ff),  // glowing crystal
    };
    static const char* kNames[7] = {"sandstone", "clay",   "red_rock", "granite",
                                    "slate",     "basalt", "crystal"};
    // A level's own colours replace the whole palette; single entries cannot be mixed with the
    // built-in ones.
    const std::array<Color, 7>& palette = colors ? *colors : kPalette;
    std::array<std::shared_ptr<Material>, 7> out;
    for (int k = 0; k < 7; ++k) {
        out[k] = Material::lit(palette[std::size_t(k)], kNames[k]);
        // Harder rock is smoother and catches more of the sun.
        out[k]->specular = 0.05f + 0.06f * float(k);
    }
    // Must follow the loop, which has just given this entry a specular of 0.41. The glow is 35
    // percent of the entry's own colour, so it follows a level's palette too.
    out[6]->emission = scaled(palette[6], 0.35f);
    out[6]->specular = 0.8f;
    out[6]->shininess = 48.0f;
    return out;
}

std::shared_ptr<Material> ungradedRockMaterial() {
    // Created at the first call and shared from then on: changing it through one user changes it
    // for all of them.
    static const std::shared_ptr<Material> m = Material::lit(Color::hex(0xb8a488), "rock");
    return m;
}

std::shared_ptr<Mesh> rockVersionMesh(const Vec3& size, int version, std::uint32_t seed) {
    ShapeRandom rnd(seed * 31u + 7u);
    const float cell = std::min(size.x, size.y);
    BoxShape shape;
    shape.size = size;
    shape.bevel = cell * 0.05f;
    // Chips grow with the version: more corners, and deeper ones.
    std::array<int, 8> order = {4, 1, 6, 3, 0, 7, 2, 5};
    for (int i = 0; i < 8; ++i)
        std::swap(order[std::size_t(i)], order[std::size_t(int(rnd.next() * 8.0f) % 8)]);
    const int chipped = std::min(version * 2, 8);
    for (int i = 0; i < chipped; ++i)
        shape.chips[std::size_t(order[std::size_t(i)])] =
            cell * (0.07f + 0.035f * float(version)) * rnd.range(0.8f, 1.2f);
    shape.color = scaled(Color::white(), 1.0f - 0.03f * float(version));
    // Set into the wall, a block never shows its back half.
    shape.openBack = true;
    const Mesh box = makeBox(shape);

    MeshBuilder b;
    const std::vector<Vec3> front = addAllButFront(b, box);
    addChiselledFront(b, front, shape.color, cell, seed);
    b.setColor(Color(0.22f, 0.2f, 0.2f));
    // Over the chiselled facets' highest point, so no facet covers a crack.
    const float z = -size.z * 0.5f - cell * (kBulge + 0.004f);
    const float width = cell * (0.025f + 0.006f * float(version));
    const std::vector<Crack> cracks = crackPaths(size, seed);
    for (std::size_t c = 0; c < cracks.size(); ++c) {
        const int segments = std::min(shownSegments(c, version), int(cracks[c].points.size()) - 1);
        for (int s = 0; s < segments; ++s)
            addCrackSegment(b, cracks[c].points[std::size_t(s)],
                            cracks[c].points[std::size_t(s) + 1], width, z);
    }
    // The facets and cracks change nothing in a shadow: the plain box casts it.
    Mesh out = b.build();
    out.shadowMesh = box.shadowMesh;
    return share(std::move(out));
}

std::shared_ptr<Mesh> pebblesMesh(const Vec3& size, std::uint32_t seed) {
    ShapeRandom rnd(seed * 17u + 3u);
    const float cell = std::min(size.x, size.y);
    MeshBuilder b;
    // Two pebbles, one more per square of the shorter side, and at times an extra one: a 2 by 1
    // block gets 4 or 5.
    const int count = 2 + int(size.x * size.y / (cell * cell)) + int(rnd.next() * 2.0f);
    for (int i = 0; i < count; ++i) {
        const float r = cell * rnd.range(0.07f, 0.12f);
        // A centre at most 0.38 from the middle plus a radius of at most 0.12 makes 0.5, so no
        // pebble hangs over the block's edge. In depth the centre lies 0.3 of the radius behind
        // the face, which leaves the larger part standing out.
        const Vec3 at(rnd.range(-0.38f, 0.38f) * size.x, rnd.range(-0.38f, 0.38f) * size.y,
                      -size.z * 0.5f + r * 0.3f);
        const Mesh pebble = makeSphere(0, r, scaled(Color::white(), rnd.range(0.55f, 0.8f)));
        b.addMesh(pebble, composeTrs(at, angleAxis(rnd.range(0.0f, 360.0f), Vec3(0.3f, 1, 0.2f)),
                                     Vec3(1.0f, rnd.range(0.6f, 1.0f), 1.0f)));
    }
    return share(b.build());
}

void addDrawn(GameObject& object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    object.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

std::shared_ptr<Mesh> stickMesh(float cell) {
    MeshBuilder b;
    const float r = cell * 0.06f;
    const float len = cell * 0.55f;
    b.addMesh(makeCylinder(8, r, len, Color::white()), Mat4(1.0f));
    // The fuse: a thin dark string out of the top.
    b.addMesh(makeCylinder(4, r * 0.18f, cell * 0.16f, Color(0.15f, 0.12f, 0.1f)),
              composeTrs(Vec3(0, len * 0.5f + cell * 0.07f, 0), Quat(1, 0, 0, 0), Vec3(1.0f)));
    return share(b.build());
}

std::shared_ptr<Mesh> plungerMesh(float cell) {
    MeshBuilder b;
    b.addMesh(makeBox(Vec3(cell * 0.3f, cell * 0.18f, cell * 0.2f), Color(0.55f, 0.35f, 0.2f)),
              Mat4(1.0f));
    b.addMesh(makeCylinder(6, cell * 0.02f, cell * 0.2f, Color(0.3f, 0.3f, 0.3f)),
              composeTrs(Vec3(0, cell * 0.17f, 0), Quat(1, 0, 0, 0), Vec3(1.0f)));
    b.addMesh(makeBox(Vec3(cell * 0.2f, cell * 0.04f, cell * 0.06f), Color(0.2f, 0.2f, 0.2f)),
              composeTrs(Vec3(0, cell * 0.27f, 0), Quat(1, 0, 0, 0), Vec3(1.0f)));
    return share(b.build());
}

// The specular is set inside the initialiser, so it is applied once, before any caller can see the
// material.
std::shared_ptr<Material> stickMaterial() {
    static const std::shared_ptr<Material> m = [] {
        auto mat = Material::lit(Color::hex(0xd8322a), "dynamite");
        mat->specular = 0.3f;
        return mat;
    }();
    return m;
}

void addHitEffect(GameObject& object, float cell) {
    ParticleSystem& ps = object.addComponent<ParticleSystem>();
    ps.duration = 0.8f;
    ps.bursts = {ParticleBurst{0.0f, 14}};
    ps.startLifetime = {0.5f, 0.9f};
    ps.startSpeed = {2.0f * cell, 4.5f * cell};
    ps.startSize = {0.08f * cell, 0.2f * cell};
    ps.shape = ParticleShape::Sphere;
    ps.shapeRadius = 0.3f * cell;
    ps.gravity = 1.2f;
    ps.endSize = 0.6f;
    drawnAsRockBits(ps);
    ps.destroyOnFinish = true;
}

// The blast on one stick, in layers that live for different times: a white-hot core that is
// gone in a blink, a fireball, chunks of the rock flung out (the detonator gives them the
// charge's rock), and smoke that rises slowly and fades last. The smoke is the root, so the copy
// goes when the last of it has faded. Three sticks blow together, and a phone that draws on its
// processor pays for every blended pixel: the counts and the sizes of the soft layers stay small.
void addBlastEffect(GameObject& object, float cell) {
    Scene& scene = object.scene();
    ParticleSystem& smoke = object.addComponent<ParticleSystem>();
    smoke.duration = 0.3f;
    smoke.bursts = {ParticleBurst{0.05f, 3}};
    smoke.startLifetime = {1.6f, 2.2f};
    smoke.startSpeed = {0.6f * cell, 1.4f * cell};
    smoke.startSize = {0.9f * cell, 1.2f * cell};
    smoke.startColor = Color(0.34f, 0.31f, 0.29f, 0.85f);
    smoke.shape = ParticleShape::Sphere;
    smoke.shapeRadius = 0.3f * cell;
    smoke.gravity = -0.04f;
    smoke.drag = 1.4f;
    smoke.endSize = 1.9f;
    smoke.endAlpha = 0.0f;
    smoke.blend = BlendMode::Transparent;
    smoke.destroyOnFinish = true;

    ParticleSystem& core =
        scene.createObject("blast_core", &object.transform()).addComponent<ParticleSystem>();
    core.duration = 0.1f;
    core.bursts = {ParticleBurst{0.0f, 1}};
    core.startLifetime = {0.18f, 0.22f};
    core.startSpeed = {0.0f, 0.0f};
    core.startSize = {2.4f * cell, 2.8f * cell};
    core.startColor = Color(1.0f, 0.95f, 0.8f, 0.95f);
    core.gravity = 0.0f;
    core.endSize = 1.4f;
    core.endAlpha = 0.0f;

    ParticleSystem& fire =
        scene.createObject("blast_fire", &object.transform()).addComponent<ParticleSystem>();
    fire.duration = 0.2f;
    fire.bursts = {ParticleBurst{0.0f, 8}};
    fire.startLifetime = {0.3f, 0.5f};
    fire.startSpeed = {2.0f * cell, 4.5f * cell};
    fire.startSize = {0.6f * cell, 1.0f * cell};
    fire.startColor = Color(1.0f, 0.62f, 0.2f);
    fire.shape = ParticleShape::Sphere;
    fire.shapeRadius = 0.2f * cell;
    fire.gravity = -0.2f;
    fire.drag = 3.0f;
    fire.endSize = 1.8f;
    fire.endAlpha = 0.0f;

    ParticleSystem& chunks =
        scene.createObject("blast_chunks", &object.transform()).addComponent<ParticleSystem>();
    chunks.duration = 0.1f;
    chunks.bursts = {ParticleBurst{0.0f, 12}};
    chunks.startLifetime = {0.9f, 1.3f};
    chunks.startSpeed = {4.0f * cell, 8.0f * cell};
    chunks.startSize = {0.16f * cell, 0.32f * cell};
    chunks.shape = ParticleShape::Sphere;
    chunks.shapeRadius = 0.3f * cell;
    chunks.gravity = 1.0f;
    chunks.endSize = 0.7f;
    drawnAsRockBits(chunks);
}

}  // namespace rf::content
