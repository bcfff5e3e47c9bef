/*
 * Builds the tool models and the upgrade sparkles out of simple shapes and keeps them in the
 * template scene under fixed names. Both public functions look for an existing object by name
 * first, so a second call makes no copies. A tool mesh has two submeshes, body then head, which
 * makeModel pairs with two materials in that order.
 */
#include "content/economy/tool_models.h"

#include "economy/tool.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace rf::content {

namespace {

const Color kHandle = Color::hex(0x8a5a2b);

Mat4 at(const Vec3& p, const Vec3& euler = Vec3(0.0f), const Vec3& s = Vec3(1.0f)) {
    return composeTrs(p, quatFromEuler(euler), s);
}

// A handle along +y and a head across it; the head is the second material.
Mesh pickaxe(float length, float headWidth, float headThickness) {
    // Shapes are centred on their origin, so the handle moves up by half its length to start at y
    // 0.
    MeshBuilder b;
    b.addMesh(makeCylinder(8, 0.05f, length), at(Vec3(0, length * 0.5f, 0)));
    b.nextSubmesh();
    b.addMesh(makeBox(BoxShape{Vec3(headWidth * 0.5f, headThickness, headThickness), 0.02f}),
              at(Vec3(headWidth * 0.25f, length, 0)));
    // With a headWidth of 0.7 the two prisms are 0.35 long and centred at x 0.525 and -0.175, so
    // they cover 0.35 to 0.7 and -0.35 to 0; the box sits between them.
    b.addMesh(makePrism(4, headThickness * 0.7f, headWidth * 0.5f),
              at(Vec3(headWidth * 0.75f, length, 0), Vec3(0, 0, -90)));
    b.addMesh(makePrism(4, headThickness * 0.7f, headWidth * 0.5f),
              at(Vec3(-headWidth * 0.25f, length, 0), Vec3(0, 0, 90)));
    return b.build();
}

Mesh drill() {
    MeshBuilder b;
    b.addMesh(makeCylinder(10, 0.16f, 0.55f), at(Vec3(0, 0.3f, 0)));
    b.addMesh(makeBox(Vec3(0.12f, 0.35f, 0.12f)), at(Vec3(0, 0.1f, -0.2f)));
    b.nextSubmesh();
    // Each segment of the bit is 0.14 high and sits 0.14 above the last, so the four stack without
    // gaps from y 0.57 to 1.13, each narrower and turned 15 degrees further.
    const float radii[4] = {0.12f, 0.09f, 0.06f, 0.03f};
    for (int k = 0; k < 4; ++k)
        b.addMesh(makePrism(6, radii[k], 0.14f),
                  at(Vec3(0, 0.64f + 0.14f * float(k), 0), Vec3(0, 15.0f * float(k), 0)));
    return b.build();
}

GameObject& makeModel(Scene& templates, const char* name, Mesh mesh, const Color& body,
                      const Color& head, float power, int level) {
    GameObject& tool = templates.createObject(name);
    MeshRenderer& r = tool.addComponent<MeshRenderer>();
    r.mesh = share(std::move(mesh));
    auto metal = Material::lit(head, "tool_head");
    metal->specular = 0.6f;
    r.setSharedMaterials({Material::lit(body, "tool_body"), metal});
    Tool& t = tool.addComponent<Tool>();
    t.Power = power;
    t.UpgradeLevel = level;
    return tool;
}

}  // namespace

std::vector<GameObject*> toolModelTemplates(Scene& templates) {
    // The three are made in one call, so the pickaxe stands for all of them; a renamed tool must
    // change both here and below.
    if (GameObject* first = templates.find("tool_pickaxe"))
        return {first, templates.find("tool_big_pickaxe"), templates.find("tool_drill")};
    return {
        &makeModel(templates, "tool_pickaxe", pickaxe(0.9f, 0.7f, 0.09f), kHandle,
                   Color::hex(0x9aa3ad), 1.0f, 0),
        &makeModel(templates, "tool_big_pickaxe", pickaxe(1.1f, 1.0f, 0.13f), kHandle,
                   Color::hex(0xe0b040), 20.0f, 6),
        &makeModel(templates, "tool_drill", drill(), Color::hex(0xf0c020), Color::hex(0x8090a0),
                   110.0f, 13),
    };
}

GameObject& toolUpgradeParticleTemplate(Scene& templates) {
    if (GameObject* existing = templates.find("tool_upgrade_particle")) return *existing;
    GameObject& o = templates.createObject("tool_upgrade_particle");
    ParticleSystem& p = o.addComponent<ParticleSystem>();
    p.playOnAwake = true;
    p.duration = 0.5f;
    p.bursts = {ParticleBurst{0.0f, 30}};
    p.startLifetime = Vec2(0.4f, 0.8f);
    p.startSpeed = Vec2(1.5f, 3.5f);
    p.startSize = Vec2(0.12f, 0.25f);
    p.shape = ParticleShape::Sphere;
    p.gravity = 0.3f;
    p.sprite = textures::sparkle();
    p.startColor = Color(1.0f, 0.95f, 0.6f);
    p.destroyOnFinish = true;
    return o;
}

}  // namespace rf::content
