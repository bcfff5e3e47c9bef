#pragma once
// A level scene with a save store, a stand-in wall of hand-placed rocks, a budget and a player
// stand-in, and a gem controller with one template per kind, for tests that need the engine.
// The renderer and the physics each define their own box type, so the parts of the fixture that
// touch them live in separate files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gems/gems_controller.h"
#include "links/gem_links.h"
#include "persistence/save_manager.h"
#include "platform/core/engine.h"
#include "platform/tween/tween_engine.h"
#include "tests/support/engine_reset.h"
#include "tests/support/temp_data_folder.h"
#include "wall/enviorment_manager.h"
#include "wall/rock.h"

namespace rf::test {

class FakeAccount : public ComponentImpl<FakeAccount, Behaviour>,
                    public IGemBudget,
                    public IGemCollector {
public:
    std::int32_t budget = 0;
    std::int32_t money = 0;
    std::vector<std::int32_t> allGemMoney;
    std::int32_t GetGemMoney() const override { return budget; }
    void ChangeMoneyCountSave(std::int32_t amount) override { money += amount; }
    void SetAllGemMoney(std::int32_t m) override { allGemMoney.push_back(m); }
};

// A gem template of `kind` with a drawn box and a glow child.
GameObject& makeGemTemplate(Scene& templates, GemType kind);
// A rock of cols x rows cells with a box collider on the breakable layer.
void addRockCollider(GameObject& rock, const Vec3& size);
GameObject& makeShine(Scene& templates);

struct RockSpot {
    int cols, rows;
    Vec3 position;
};

class GemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset();
        TweenEngine::install();
    }
    void TearDown() override { reset(); }
    // The stand-in wall manager never wakes, so it never clears the instance it was given.
    static void reset() {
        resetEngine();
        EnviormentManager::instance = nullptr;
    }

    std::string savePath() const { return data_.savePath(); }
    std::string saveText() const { return data_.saveText(); }
    std::vector<std::string> saveLines() const { return data_.saveLines(); }
    void writeSave(const std::string& text) const { data_.writeSave(text); }

    // Builds the level and runs the first frame; `seed` false leaves InstantiateGems uncalled.
    GemsController& loadLevel(int budget, int kindsInPlay, std::vector<RockSpot> rocks,
                              bool seed = true) {
        Scene& t = Engine::get().templates();
        std::vector<GameObject*> templates;
        for (int n = 1; n <= kGemTypeCount; ++n)
            templates.push_back(&makeGemTemplate(t, GemType(n)));
        GameObject* shine = &makeShine(t);
        Engine::get().registerScene(1, "level", [=, this](Scene& s) {
            s.createObject("save").addComponent<SaveManager>();
            FakeAccount& account = s.createObject("account").addComponent<FakeAccount>();
            account.budget = budget;
            // A wall manager that never builds: the rocks are placed by hand.
            GameObject& wallObject = s.createObject("wall");
            wallObject.setActive(false);
            EnviormentManager& wall = wallObject.addComponent<EnviormentManager>();
            EnviormentManager::instance = &wall;
            for (const RockSpot& spot : rocks) {
                GameObject& r = s.createObject("rock");
                r.transform().setPosition(spot.position);
                r.setLayer(6);
                Rock& rock = r.addComponent<Rock>();
                rock.cols = spot.cols;
                rock.rows = spot.rows;
                addRockCollider(r, Vec3(float(spot.cols), float(spot.rows), 1.0f));
                wall.InstantiatedRocks.push_back(&rock);
            }
            GemsController& gems = s.createObject("gems").addComponent<GemsController>();
            for (GameObject* g : templates) gems.AllGems.push_back(g->getComponent<Gem>());
            gems.targeted_count = kindsInPlay;
            gems.GemsHolder = &s.createObject("gems_holder");
            gems.shine = shine;
        });
        Engine::get().loadScene(1);
        GemsController& gems = *GemsController::instance;
        if (seed) {
            // What the game manager does in its first-frame call, after the controller's.
            Engine::get().activeScene()->runStarts();
            gems.InstantiateGems();
        }
        return gems;
    }

    FakeAccount& account() { return *Engine::get().activeScene()->findComponent<FakeAccount>(); }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) Engine::get().tick(1.0f / 60.0f);
    }

    TempDataFolder data_{"rf_gems"};
};

}  // namespace rf::test
