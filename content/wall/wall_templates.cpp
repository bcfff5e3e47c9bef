#include "content/wall/wall_templates.h"

#include <string>

#include "content/wall/block_collider.h"
#include "content/wall/charge_layouts.h"
#include "content/wall/rock_looks.h"
#include "links/game_layers.h"
#include "platform/render/material.h"
#include "wall/detonator.h"
#include "wall/dynamite.h"
#include "wall/rock.h"

namespace rf::content {

namespace {

// The casts make the products wrap modulo 2^32 instead of overflowing a signed int. For equal cols
// and rows, different variants give different seeds, so a main block (variant 1) and a fill block
// (variant 2) of one size do not share a seed.
std::uint32_t shapeSeed(int cols, int rows, int variant) {
    return std::uint32_t(cols) * 73856093u ^ std::uint32_t(rows) * 19349663u ^
           std::uint32_t(variant) * 83492791u;
}

// A block of cols x rows cells: the box collider, five versions with their pebbles, the first
// version shown and the pebbles off until the wall grades the block.
Rock& buildBlock(Scene& scene, Transform* parent, const RockTemplateData& t, const Vec3& cell,
                 int variant) {
    GameObject& root =
        scene.createObject("rock_" + std::to_string(t.cols) + "_" + std::to_string(t.rows), parent);
    root.setLayer(GameLayer::kBreakable);
    const Vec3 size(cell.x * float(t.cols), cell.y * float(t.rows), cell.z);
    addBlockCollider(root, size);
    Rock& rock = root.addComponent<Rock>();
    rock.cols = t.cols;
    rock.rows = t.rows;
    rock.Chance = t.chance;
    const std::uint32_t seed = shapeSeed(t.cols, t.rows, variant);
    const auto pebbles = pebblesMesh(size, seed);
    for (int v = 0; v < kRockVersions; ++v) {
        GameObject& version = scene.createObject("version_" + std::to_string(v), &root.transform());
        addDrawn(version, rockVersionMesh(size, v, seed), ungradedRockMaterial());
        GameObject& fragments = scene.createObject("pebbles", &version.transform());
        addDrawn(fragments, pebbles, ungradedRockMaterial());
        fragments.setActive(false);
        version.setActive(v == 0);
    }
    return rock;
}

// Sticks and a plunger in front of the main block. Tagged "holder" so the block never takes it
// for one of its versions.
GameObject& buildDetonator(Scene& scene, Transform* parent, const Vec3& cell,
                           const GameObject& blast, int layout) {
    GameObject& root = scene.createObject("detonator_" + std::to_string(layout), parent);
    root.setTag(kHolderTag);
    // Half the cell's depth reaches the front face and another 7% stands clear of it: with a cell
    // depth of 1 the local z is -0.57.
    root.transform().setLocalPosition(Vec3(0.0f, -cell.y * 0.05f, -cell.z * 0.5f - cell.z * 0.07f));
    Detonator& detonator = root.addComponent<Detonator>();
    const auto stick = stickMesh(cell.y);
    const float tilt[3] = {-12.0f, 0.0f, 12.0f};
    for (int i = 0; i < 3; ++i) {
        GameObject& s = scene.createObject("stick", &root.transform());
        // i - 1 runs over -1, 0 and 1, which spreads the sticks 13% of a cell width apart around
        // the middle one, the only one without a tilt.
        s.transform().setLocalPosition(Vec3(cell.x * 0.13f * float(i - 1), 0.0f, 0.0f));
        s.transform().setLocalEulerAngles(Vec3(0.0f, 0.0f, tilt[i]));
        addDrawn(s, stick, stickMaterial());
        detonator.dynamite_objs.push_back(&s);
    }
    GameObject& plunger = scene.createObject("plunger", &root.transform());
    plunger.transform().setLocalPosition(Vec3(0.0f, -cell.y * 0.3f, -cell.z * 0.05f));
    addDrawn(plunger, plungerMesh(cell.y), stickMaterial());
    detonator.dynamite_blow = &blast;
    return root;
}

Dynamite& buildCharge(Scene& scene, Transform* parent, const ChargeLayout& layout, int index,
                      const Vec3& cell, Rock& pointCell, const GameObject& blast) {
    GameObject& root = scene.createObject(std::string("charge_") + layout.name, parent);
    Dynamite& charge = root.addComponent<Dynamite>();
    charge.index = index;
    charge.PointCell = &pointCell;
    charge.BreakAbleLayer = 1u << GameLayer::kBreakable;
    for (std::size_t i = 0; i < layout.blocks.size(); ++i) {
        const ChargeBlock& b = layout.blocks[i];
        Rock& rock =
            buildBlock(scene, &root.transform(), {b.cols, b.rows, 0.0f}, cell, 100 + index);
        rock.transform().setLocalPosition(Vec3(cell.x * (float(b.x) + 0.5f * float(b.cols - 1)),
                                               cell.y * (float(b.y) + 0.5f * float(b.rows - 1)),
                                               0.0f));
        if (int(i) != layout.main) continue;
        rock.gameObject().setTag(kDynamiteTag);
        charge.DynamiteRock = &rock;
        GameObject& detonator = buildDetonator(scene, &rock.transform(), cell, blast, index);
        detonator.transform().setSiblingIndex(0);
    }
    GameObject& startMin = scene.createObject("start_min", &root.transform());
    GameObject& endMax = scene.createObject("end_max", &root.transform());
    endMax.transform().setLocalPosition(
        Vec3(cell.x * float(layout.spanX), cell.y * float(layout.spanY), 0.0f));
    charge.start_min = &startMin.transform();
    charge.end_max = &endMax.transform();
    return charge;
}

}  // namespace

WallTemplates buildWallTemplates(Scene& scene, const WallLevelData& data) {
    WallTemplates t;
    GameObject& root = scene.createObject("wall_templates");
    // Switched off before any child is added, so no template becomes active in the scene by
    // itself.
    root.setActive(false);
    t.root = &root;
    Transform* parent = &root.transform();
    const Vec3& cell = data.cellSize;
    t.materials = makeRockMaterials(data.colors);
    t.pointCell = &buildBlock(scene, parent, {1, 1, 0.0f}, cell, 0);
    t.pointCell->gameObject().setName("point_cell");
    for (const RockTemplateData& r : data.rocks)
        t.rocks.push_back(&buildBlock(scene, parent, r, cell, 1));
    for (const RockTemplateData& r : data.additionalRocks)
        t.additionalRocks.push_back(&buildBlock(scene, parent, r, cell, 2));

    // Has to exist before the detonators below, which all point at this one object.
    GameObject& blast = scene.createObject("dynamite_blow", parent);
    addBlastEffect(blast, cell.y);
    GameObject& hit = scene.createObject("hit_effect", parent);
    addHitEffect(hit, cell.y);
    t.hitEffect = &hit;

    // A detonator is made for every layout, also those the level does not use, so that the
    // position in the list equals the layout number.
    const auto& layouts = chargeLayouts();
    for (std::size_t i = 0; i < layouts.size(); ++i)
        t.detonators.push_back(&buildDetonator(scene, parent, cell, blast, int(i)));
    // Here the position follows the level data instead: with charges {2, 0}, the first entry is
    // built from layout 2. Each number must be a valid index into the layouts.
    for (int index : data.charges)
        t.charges.push_back(&buildCharge(scene, parent, layouts[std::size_t(index)], index, cell,
                                         *t.pointCell, blast));
    return t;
}

}  // namespace rf::content
