#pragma once
// A level scene with the save store, a recording HUD, the player stats, the game manager with
// three tool models and its holders, and a tray, for tests of money and upgrades. Each test gets
// its own data folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/game_manager.h"
#include "economy/player_stats.h"
#include "links/economy_links.h"
#include "persistence/save_manager.h"
#include "platform/core/engine.h"
#include "platform/core/execution_order.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/tween_engine.h"
#include "tests/support/engine_reset.h"
#include "tests/support/temp_data_folder.h"
#include "tray/tray.h"

namespace rf::test {

// Records what the economy shows, and the strength handed to the character.
class RecordingHud : public ComponentImpl<RecordingHud, Behaviour>,
                     public IEconomyHud,
                     public IToolUser {
public:
    // Calls are appended in order: back() gives the latest value shown, and comparing a whole list
    // also proves how many calls were made.
    std::vector<std::int32_t> money, levels, toolPrices, trayPrices, strengths;
    void SetMoneyText(std::int32_t m) override { money.push_back(m); }
    void SetLevelTexts(std::int32_t l) override { levels.push_back(l); }
    void SetToolPriceText(std::int32_t p) override { toolPrices.push_back(p); }
    void SetTrayPriceText(std::int32_t p) override { trayPrices.push_back(p); }
    void SetStrength(std::int32_t s) override { strengths.push_back(s); }
};

// Has no behaviour of its own, because the tests look only at its enabled flag.
class IkStandIn : public ComponentImpl<IkStandIn, Behaviour> {};

class EconomyTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetEngine();
        TweenEngine::install();
        // These ranks put the save store ahead of the components that keep records in it, and the
        // HUD ahead of the stats and the manager that report to it. They are set before loadLevel
        // creates any of these components.
        ExecutionOrder::set<SaveManager>(-1000);
        ExecutionOrder::set<RecordingHud>(-950);
        ExecutionOrder::set<PlayerStats>(-900);
        ExecutionOrder::set<GameManager>(-890);
        ExecutionOrder::set<Tray>(-800);
    }
    void TearDown() override { resetEngine(); }

    std::string savePath() const { return data_.savePath(); }
    std::string saveText() const { return data_.saveText(); }
    std::vector<std::string> saveLines() const { return data_.saveLines(); }
    void writeSave(const std::string& text) const { data_.writeSave(text); }

    // Builds and starts the level scene (creation calls, then one frame).
    void loadLevel(std::int32_t startingMoney = 0) {
        // The models must exist before the scene is built, since the builder below copies their
        // pointers into the manager.
        makeModels();
        // The builder runs when the scene is loaded, not here, so the money is captured by value.
        // The number 2 is also what the tests expect as the current level index.
        Engine::get().registerScene(2, "level", [this, startingMoney](Scene& s) {
            s.createObject("save").addComponent<SaveManager>();
            hudObject_ = &s.createObject("hud");
            hudObject_->addComponent<RecordingHud>();
            PlayerStats& stats = s.createObject("stats").addComponent<PlayerStats>();
            // Counts for a new game only: when the save holds a player_stats record, the tests
            // expect the money from that record instead.
            stats.Money = startingMoney;
            stats.Gem_Money = 1000;
            GameObject& hand = s.createObject("hand");
            hand.transform().setPosition(Vec3(1.0f, 2.0f, 0.0f));
            // Starts disabled, as the point below starts inactive, so a test can see both being
            // switched on.
            hand.addComponent<IkStandIn>().setEnabled(false);
            GameObject& rest = s.createObject("rest");
            rest.transform().setPosition(Vec3(-1.0f, 1.0f, 0.5f));
            GameObject& point = s.createObject("ik_point");
            point.setActive(false);
            GameObject& trayObject = s.createObject("tray");
            Tray& tray = trayObject.addComponent<Tray>();
            tray.center = &s.createObject("center", &trayObject.transform()).transform();
            tray.bone_1 = &s.createObject("bone_1", &trayObject.transform()).transform();
            tray.bone_2 = &s.createObject("bone_2", &trayObject.transform()).transform();
            GameManager& gm = s.createObject("game").addComponent<GameManager>();
            // The order matters: the tests expect the first model at level 0, the second from
            // level 6 and the third from level 13.
            for (GameObject* m : models_) gm.ToolModels.push_back(m);
            gm.toolHolder = &hand;
            gm.toolHolder_2 = &rest;
            gm.hand_ik_point = &point;
            gm.hand_ik = hand.getComponent<IkStandIn>();
            gm.tray = &tray;
        });
        Engine::get().loadScene(2);
        frames(1);
    }

    // The three tool models, made again after each reset (which clears the templates).
    void makeModels() {
        Scene& t = Engine::get().templates();
        const char* names[3] = {"pickaxe", "big_pickaxe", "drill"};
        for (int k = 0; k < 3; ++k) {
            // Looks the template up again on each load, which replaces a pointer left from before
            // a reset. A template that is still there is reused, so no duplicate is made.
            if ((models_[k] = t.find(names[k]))) continue;
            GameObject& model = t.createObject(names[k]);
            MeshRenderer& r = model.addComponent<MeshRenderer>(
                share(makeBox(Vec3(0.2f, 1.0f, 0.2f))), Material::lit(Color(0.5f, 0.4f, 0.3f)));
            // Gives the model two materials, of which the colour flash test reads the first.
            r.setSharedMaterials(
                {Material::lit(Color(0.5f, 0.4f, 0.3f)), Material::lit(Color(0.3f, 0.3f, 0.3f))});
            models_[k] = &model;
        }
    }

    // Needs loadLevel first, because hudObject_ is null until the scene has been built.
    RecordingHud& hud() { return *hudObject_->getComponent<RecordingHud>(); }
    PlayerStats& stats() { return *PlayerStats::instance; }
    GameManager& game() { return *GameManager::instance; }
    std::string toolName() { return game().currentTool->name(); }
    Transform* toolParent() { return game().currentTool->transform().parent(); }

    static void frames(int n) {
        // Steps of a sixtieth of a second, so 30 frames make half a second; a count of 0 does
        // nothing.
        for (int i = 0; i < n; ++i) Engine::get().tick(1.0f / 60.0f);
    }

    TempDataFolder data_{"rf_economy"};
    GameObject* models_[3] = {};
    GameObject* hudObject_ = nullptr;
};

}  // namespace rf::test
