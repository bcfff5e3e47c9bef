#pragma once
// Small hand-built wall templates and a level scene holding a save store and a wall manager,
// for tests that need the engine. Each test gets its own data folder.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "persistence/save_manager.h"
#include "platform/core/engine.h"
#include "platform/render/material.h"
#include "tests/support/engine_reset.h"
#include "tests/support/temp_data_folder.h"
#include "wall/detonator.h"
#include "wall/dynamite.h"
#include "wall/enviorment_manager.h"
#include "wall/rock.h"

namespace rf::test {

// The renderer and the physics each define their own box type, so the parts of the fixture
// that touch them live in separate files.
void addBoxCollider(GameObject& object, const Vec3& size);
void addDrawnBox(GameObject& object, const Vec3& size, const Color& color);
GameObject& makeBurstTemplate(Scene& templates);

inline const Color kLevelColors[7] = {
    Color::hex(0xe0c080), Color::hex(0xc09060), Color::hex(0xa07050), Color::hex(0x808080),
    Color::hex(0x505060), Color::hex(0x303040), Color::hex(0x60d0ff),
};

// What the wall manager of a test level is given.
struct WallSetup {
    int rows = 3;  // cells along x
    int cols = 2;  // cells along y
    int rocksCount = 4;
    int dynamiteCount = 0;
    Vec3 start{0.0f, 0.0f, 0.0f};
    std::vector<GameObject*> rocks;
    std::vector<GameObject*> fill;
    std::vector<GameObject*> charges;
    std::vector<GameObject*> detonators;
    std::vector<std::int32_t> chances = {100};
};

class WallTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetEngine();
        for (int k = 0; k < 7; ++k) materials_[k] = Material::lit(kLevelColors[k]);
        cellTemplate_ = &makeRock(1, 1, 0.0f);
        effect_ = &makeEffect();
    }
    void TearDown() override { resetEngine(); }

    std::string savePath() const { return data_.savePath(); }
    std::string saveText() const { return data_.saveText(); }

    // A block template of cols x rows cells: a box collider and `versions` drawn versions,
    // the first shown, each with a fragments object, and a "holder" child that is no version.
    GameObject& makeRock(int cols, int rows, float chance, int versions = 5) {
        Scene& t = Engine::get().templates();
        GameObject& root =
            t.createObject("rock_" + std::to_string(cols) + "x" + std::to_string(rows));
        Rock& rock = root.addComponent<Rock>();
        rock.cols = cols;
        rock.rows = rows;
        rock.Chance = chance;
        root.setLayer(6);
        const Vec3 size(float(cols), float(rows), 1.0f);
        addBoxCollider(root, size);
        GameObject& holder = t.createObject("holder", &root.transform());
        holder.setTag(kHolderTag);
        for (int v = 0; v < versions; ++v) {
            GameObject& version = t.createObject("v" + std::to_string(v), &root.transform());
            addDrawnBox(version, size, Color(0.6f, 0.5f, 0.4f));
            GameObject& pebbles = t.createObject("pebbles", &version.transform());
            addDrawnBox(pebbles, size * 0.2f, Color(0.3f, 0.3f, 0.3f));
            version.setActive(v == 0);
        }
        return root;
    }

    GameObject& makeEffect() { return makeBurstTemplate(Engine::get().templates()); }

    // A charge layout whose 1 by 1 blocks cover `cells`; block `main` is the trigger. The span
    // from start_min to end_max is `span` cells.
    GameObject& makeCharge(const std::vector<CellKey>& cells, std::size_t main, CellKey span,
                           int index = 0) {
        Scene& t = Engine::get().templates();
        GameObject& root = t.createObject("charge" + std::to_string(index));
        Dynamite& d = root.addComponent<Dynamite>();
        d.index = index;
        std::vector<Rock*> blocks;
        for (const CellKey& c : cells) {
            GameObject& block = t.instantiate(makeRock(1, 1, 0.0f), &root.transform());
            block.transform().setLocalPosition(Vec3(float(c.x), float(c.y), 0.0f));
            blocks.push_back(block.getComponent<Rock>());
        }
        blocks[main]->gameObject().setTag(kDynamiteTag);
        d.DynamiteRock = blocks[main];
        d.PointCell = blocks[0];
        GameObject& startMin = t.createObject("start_min", &root.transform());
        GameObject& endMax = t.createObject("end_max", &root.transform());
        endMax.transform().setLocalPosition(Vec3(float(span.x), float(span.y), 0.0f));
        d.start_min = &startMin.transform();
        d.end_max = &endMax.transform();
        makeDetonator(&root.transform());
        return root;
    }

    GameObject& makeDetonator(Transform* parent) {
        Scene& t = Engine::get().templates();
        GameObject& det = t.createObject("detonator", parent);
        Detonator& d = det.addComponent<Detonator>();
        for (int i = 0; i < 2; ++i)
            d.dynamite_objs.push_back(&t.createObject("stick", &det.transform()));
        d.dynamite_blow = &t.createObject("blast");
        return det;
    }

    // Builds the level scene: the save store first, then the wall manager.
    EnviormentManager& loadLevel(const WallSetup& setup,
                                 std::function<void(EnviormentManager&)> tweak = {}) {
        Engine::get().registerScene(1, "level", [this, setup, tweak](Scene& s) {
            s.createObject("save").addComponent<SaveManager>();
            GameObject& holder = s.createObject("holder");
            GameObject& start = s.createObject("start");
            start.transform().setPosition(setup.start);
            EnviormentManager& m = s.createObject("wall").addComponent<EnviormentManager>();
            m.Rows = setup.rows;
            m.Cols = setup.cols;
            m.RocksCount = setup.rocksCount;
            m.DynamiteCount = setup.dynamiteCount;
            m.Holder = &holder;
            m.StartPoint = &start.transform();
            m.PointCell = cellTemplate_->getComponent<Rock>();
            m.HitEffect = effect_;
            for (GameObject* r : setup.rocks) m.Rocks.push_back(r->getComponent<Rock>());
            for (GameObject* r : setup.fill) m.AdditionalRocks.push_back(r->getComponent<Rock>());
            for (GameObject* c : setup.charges) m.Dynamites.push_back(c->getComponent<Dynamite>());
            for (GameObject* d : setup.detonators) m.dyn_detonator_holders.push_back(d);
            m.level_1_mat = materials_[0];
            m.level_2_mat = materials_[1];
            m.level_3_mat = materials_[2];
            m.level_4_mat = materials_[3];
            m.level_5_mat = materials_[4];
            m.level_6_mat = materials_[5];
            m.level_7_mat = materials_[6];
            const std::vector<std::int32_t> chances = setup.chances;
            m.DifficultyChances = [chances] { return chances; };
            if (tweak) tweak(m);
        });
        Engine::get().loadScene(1);
        EXPECT_NE(EnviormentManager::instance, nullptr);
        return *EnviormentManager::instance;
    }

    static void frame() { Engine::get().tick(1.0f / 60.0f); }

    TempDataFolder data_{"rf_wall"};
    std::shared_ptr<Material> materials_[7];
    GameObject* cellTemplate_ = nullptr;
    GameObject* effect_ = nullptr;
};

}  // namespace rf::test
