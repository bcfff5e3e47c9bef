#include "economy/game_manager.h"

#include <algorithm>

#include "analytics/analytics.h"
#include "economy/player_stats.h"
#include "economy/saved_scene.h"
#include "gems/gems_controller.h"
#include "gems/record_number.h"
#include "links/economy_links.h"
#include "links/player_links.h"
#include "persistence/save_manager.h"
#include "persistence/string_extension.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tweens.h"
#include "tray/tray.h"
#include "wall/world_boxes.h"

namespace rf {

namespace {

// A grown tool stays within a few times its model's size; anything else is a damaged record.
bool plausibleScale(const Vec3& s) {
    // All three axes must lie strictly between 0 and 10. NaN fails these comparisons, so it is
    // refused too.
    return s.x > 0.0f && s.y > 0.0f && s.z > 0.0f && s.x < 10.0f && s.y < 10.0f && s.z < 10.0f;
}

}  // namespace

// Lvl_ToolModels is not passed on; awake refills it from ToolModels, which is.
void GameManager::visitRefs(RefVisitor& v) {
    v(Ground);
    v(ToolModels);
    v(toolHolder);
    v(toolHolder_2);
    v(currentTool);
    v(upgrade_particle);
    v(tray);
    v(hand_ik_point);
    v(hand_ik);
}

void GameManager::awake() {
    instance = this;
    ToolStrength = UpgrdLvl_Power.at(Tool_lvl);
    // Pairs the level thresholds with the scene's models by position and stops at the shorter
    // list. This must come before the record is loaded or SetTool runs, since both choose the
    // model from this map.
    Lvl_ToolModels.clear();
    for (std::size_t k = 0; k < std::size(kToolModelLevels) && k < ToolModels.size(); ++k)
        Lvl_ToolModels.emplace(kToolModelLevels[k], ToolModels[k]);
    SaveData record;
    if (SaveManager::Instance && SaveManager::Instance->TryGetSavedDataByID(_id, record)) {
        LoadVariables(record);
    } else {
        // The tool is spawned before saving because the record includes its scale.
        SetTool();
        SaveVariables();
    }
}

void GameManager::start() {
    if (GemsController* gems = GemsController::instance.get()) gems->InstantiateGems();
    // LoadNextLevel counts on from this number.
    currentLvlIndex = gameObject().scene().buildIndex();
    // Moved over the usual tenth of a second, the first frames of a level showed the tool
    // swinging out of his hand onto his back.
    if (GameObject* rest = toolHolder_2.get()) MoveToolTo(rest->transform(), Vec3(0.0f), 0.0f);
    showPrices();
    if (const PlayerStats* stats = PlayerStats::instance.get())
        Analytics::LevelStart(stats->playerLevel);
}

void GameManager::LoadNextLevel() {
    Scene& scene = gameObject().scene();
    if (ILevelJumper* jumper = findLevelJumper(scene)) jumper->JumpToNextLevel();
    Ref<GameManager> self(this);
    tween::sequence().appendInterval(0.5f).setTarget(*this).onComplete([self] {
        if (!self) return;
        ILevelLoader* loader = findLevelLoader(self->gameObject().scene());
        self->currentLvlIndex = nextLevelScene(self->currentLvlIndex);
        if (loader) loader->LoadLevel(self->currentLvlIndex);
    });
    if (PlayerStats* stats = PlayerStats::instance.get()) {
        Analytics::LevelEnd(stats->playerLevel);
        stats->ChangeLevel();
    }
}

// Without a tray the level counts as 0, and the price shown is the one for level 0.
std::int32_t GameManager::GetTrayUpgradeLevel() const {
    const Tray* t = tray.get();
    return t ? t->upgrade_lvl : 0;
}

std::int32_t GameManager::GetTrayUpgradePrice() const {
    return priceAt(Tray_UpgrdLvl_Price, GetTrayUpgradeLevel());
}

void GameManager::showPrices() const {
    if (IEconomyHud* hud = findEconomyHud(gameObject().scene())) {
        hud->SetToolPriceText(GetToolUpgradePrice());
        hud->SetTrayPriceText(GetTrayUpgradePrice());
    }
}

// The map is sorted by level, so the last match is the highest threshold not above Tool_lvl: with
// thresholds 0, 5 and 10, level 7 takes the model of 5. If none matches, nothing is spawned. A
// tool already present is not removed here.
void GameManager::SetTool() {
    ToolStrength = UpgrdLvl_Power.at(Tool_lvl);
    const GameObject* model = nullptr;
    for (const auto& [level, m] : Lvl_ToolModels)
        if (level <= Tool_lvl) model = m.get();
    if (model) spawnModel(*model);
}

// The world pose given to instantiate is only a start; the local pose set afterwards decides how
// the tool sits in the holder. With no holder it ends up unparented at the origin.
void GameManager::spawnModel(const GameObject& model) {
    GameObject* holder = toolHolder.get();
    Transform* parent = holder ? &holder->transform() : nullptr;
    const Vec3 at = parent ? parent->position() : Vec3(0.0f);
    const Quat turn = parent ? parent->rotation() : Quat(1, 0, 0, 0);
    GameObject& tool = gameObject().scene().instantiate(model, at, turn, parent);
    tool.transform().setLocalPosition(Vec3(0.0f));
    tool.transform().setLocalEulerAngles(Vec3(0.0f, -90.0f, 0.0f));
    currentTool = &tool;
}

void GameManager::SetToolUsable(bool status) {
    GameObject* holder = (status ? toolHolder : toolHolder_2).get();
    if (holder) MoveToolTo(holder->transform(), status ? Vec3(0.0f, -90.0f, 0.0f) : Vec3(0.0f));
}

void GameManager::MoveToolTo(Transform& targetParent, const Vec3& rot, float seconds) {
    GameObject* tool = currentTool.get();
    if (!tool) return;
    Transform& t = tool->transform();
    // Keeps the tool's place in the world while the parent changes, so a timed move starts from
    // where it is seen.
    t.setParent(&targetParent, true);
    if (seconds > 0.0f) {
        tween::moveLocal(t, Vec3(0.0f), seconds);
        tween::rotateLocal(t, rot, seconds);
        return;
    }
    // A move still under way would pull the tool back off its place.
    tween::killAll(t);
    t.setLocalPosition(Vec3(0.0f));
    t.setLocalRotation(quatFromEuler(rot));
}

// The hand point is moved relative to its present height, up 1.5 to switch on and down 1.5 to
// switch off. Calls therefore have to alternate: two in a row with true would raise it by 3.
void GameManager::SetIKActive(bool status) {
    if (Behaviour* ik = hand_ik.get()) ik->setEnabled(status);
    GameObject* point = hand_ik_point.get();
    if (status) {
        if (point) {
            point->setActive(true);
            Transform& p = point->transform();
            tween::moveLocalY(p, p.localPosition().y + 1.5f, 0.5f).setEase(Ease::Linear);
        }
        if (GameObject* holder = toolHolder.get()) MoveToolTo(holder->transform(), Vec3(0.0f));
    } else {
        if (point) {
            Transform& p = point->transform();
            // The point is switched off only once it is back down, and the Ref covers its
            // destruction in the meantime.
            Ref<GameObject> target = point;
            tween::moveLocalY(p, p.localPosition().y - 1.5f, 0.02f)
                .setEase(Ease::Linear)
                .onComplete([target] {
                    if (GameObject* o = target.get()) o->setActive(false);
                });
        }
        if (GameObject* holder = toolHolder_2.get()) MoveToolTo(holder->transform(), Vec3(0.0f));
    }
}

void GameManager::UpgradeTool() {
    // The price paid and the level bought reach the file in one write: a kill between them would
    // keep the money spent and lose the upgrade.
    SaveEvent purchase;
    PlayerStats* stats = PlayerStats::instance.get();
    // The price stored under a level buys the next one: at level 2 the price under 2 is paid and
    // the power under 3 applies.
    const auto price = Tool_UpgrdLvl_Price.find(Tool_lvl);
    const int lastLevel = int(UpgrdLvl_Power.size()) - 1;
    // Besides the money, a power entry for the next level is required. The last level is taken as
    // table size minus one, which relies on keys running from 0 without gaps.
    if (stats && price != Tool_UpgrdLvl_Price.end() && stats->Money >= price->second &&
        Tool_lvl < lastLevel) {
        stats->ChangeMoneyCountSave(-price->second);
        ++Tool_lvl;
        ToolStrength = UpgrdLvl_Power.at(Tool_lvl);
        if (GameObject* tool = currentTool.get()) {
            Transform& t = tool->transform();
            if (const GameObject* effect = upgrade_particle.get()) {
                // Lifts the effect by the vertical extent of the tool's box, or not at all when
                // there is no box.
                const auto box = rendererBox(*tool);
                const float lift = box ? box->extents().y : 0.0f;
                GameObject& copy = gameObject().scene().instantiate(
                    *effect, t.position() + Vec3(0.0f, lift, 0.0f), Quat(1, 0, 0, 0));
                if (ParticleSystem* particles = copy.getComponent<ParticleSystem>())
                    particles->play();
            }
            // Below a scale of 1.6 on x the tool grows by 0.1 for good, for example from 1.2 to
            // 1.3; from there on it only gets a punch that swings back.
            if (t.localScale().x < 1.6f) {
                tween::scale(t, t.localScale() + Vec3(0.1f), 0.3f)
                    .setEase(Ease::OutBack, 15.0f)
                    .onComplete([self = Ref<GameManager>(this)] {
                        // The save at the end of UpgradeTool runs while the growth has barely
                        // begun, so the final scale is saved once the tween completes.
                        if (self) self->SaveVariables();
                    });
            } else {
                tween::punchScale(t, Vec3(0.2f), 0.3f, 0, 1.0f);
            }
            // The model is swapped only when the new level is itself a threshold, unlike SetTool,
            // which also accepts lower ones. The new tool copies the old one's pose, so it must be
            // created before the old one is destroyed, and currentTool must be updated before
            // flashTool reads it.
            const auto model = Lvl_ToolModels.find(Tool_lvl);
            if (model != Lvl_ToolModels.end() && model->second) {
                GameObject& next =
                    gameObject().scene().instantiate(*model->second, t.position(), t.rotation());
                if (GameObject* rest = toolHolder_2.get())
                    next.transform().setParent(&rest->transform(), true);
                gameObject().scene().destroy(*tool);
                currentTool = &next;
            }
            flashTool();
        }
        if (IToolUser* player = findToolUser(gameObject().scene()))
            player->SetStrength(ToolStrength);
    }
    // Also reached when nothing was bought; level and price are then unchanged.
    SaveVariables();
    if (IEconomyHud* hud = findEconomyHud(gameObject().scene()))
        hud->SetToolPriceText(GetToolUpgradePrice());
}

// Fades each material slot to white and back, 0.15 seconds each way. The callbacks hold Refs
// because the tool can be replaced while the fade is running.
void GameManager::flashTool() {
    GameObject* tool = currentTool.get();
    MeshRenderer* renderer = tool ? tool->getComponentInChildren<MeshRenderer>() : nullptr;
    if (!renderer) return;
    const std::size_t count = renderer->sharedMaterials().size();
    Ref<MeshRenderer> r = renderer;
    Ref<GameManager> self = this;
    for (std::size_t slot = 0; slot < count; ++slot) {
        // The flag is raised only at the last slot, so one flash starts all its slots: with three,
        // slots 0 and 1 pass before slot 2 sets it. A call made while the flag is up starts none.
        if (is_tool_color_tween_running) continue;
        if (slot + 1 == count) is_tool_color_tween_running = true;
        tween::color([r, slot] { return r ? r->materials()[slot]->color : Color::white(); },
                     [r, slot](Color c) {
                         if (r) r->materials()[slot]->color = c;
                     },
                     Color::white(), 0.15f)
            .setLoops(2, LoopType::Yoyo)
            .setTarget(*renderer)
            .onComplete([self] {
                if (self) self->is_tool_color_tween_running = false;
            });
    }
}

// Here a missing price entry alone marks the end of the upgrades. The level belongs to the tray,
// so the HUD price is looked up after Upgrade has run.
void GameManager::UpgradeTray() {
    SaveEvent purchase;
    PlayerStats* stats = PlayerStats::instance.get();
    Tray* t = tray.get();
    if (stats && t) {
        const auto price = Tray_UpgrdLvl_Price.find(t->upgrade_lvl);
        if (price != Tray_UpgrdLvl_Price.end() && stats->Money >= price->second) {
            stats->ChangeMoneyCountSave(-price->second);
            t->Upgrade();
        }
    }
    if (IEconomyHud* hud = findEconomyHud(gameObject().scene()))
        hud->SetTrayPriceText(GetTrayUpgradePrice());
}

// The order matters: LoadVariables reads the level as value 0 and the scale as value 1. Without a
// tool, a scale of 1 is stored.
void GameManager::SaveVariables() {
    if (!SaveManager::Instance) return;
    const GameObject* tool = currentTool.get();
    const Vec3 scale = tool ? tool->transform().localScale() : Vec3(1.0f);
    SaveManager::Instance->AddToSavedData(SaveData(_id, {Tool_lvl, scale}));
}

// Restores the level first, then spawns the matching model, and only then applies the scale, which
// needs a tool to act on.
bool GameManager::LoadVariables(const SaveData& saved_data) {
    log::info("Loading tool");
    _id = saved_data.GetID();
    bool sound = true;
    const SaveValue* level = saved_data.value(0);
    const int lastLevel = int(UpgrdLvl_Power.size()) - 1;
    // A missing value and an unreadable one both end in the else branch. A number outside the
    // table is clamped: with ten entries, 14 becomes 9, which is logged but still counts as sound.
    if (const auto n = level ? parseRecordNumber(level->text(), 0, lastLevel) : std::nullopt) {
        Tool_lvl = n->value;
        if (n->clamped)
            log::warn("tool level {} is outside the table; using {}", level->text(), Tool_lvl);
    } else {
        Tool_lvl = 0;
        sound = false;
        log::warn("tool level '{}' is no number; using 0", level ? level->text() : "");
    }
    ToolStrength = UpgrdLvl_Power.at(Tool_lvl);
    SetTool();
    const SaveValue* scaleText = saved_data.value(1);
    const auto scale = scaleText ? StringExtension::TryToVector3(scaleText->text()) : std::nullopt;
    if (scale && plausibleScale(*scale)) {
        if (GameObject* tool = currentTool.get()) tool->transform().setLocalScale(*scale);
    } else {
        sound = false;
        log::warn("tool scale '{}' is not a size; the model's own is kept",
                  scaleText ? scaleText->text() : "");
    }
    return sound;
}

}  // namespace rf
