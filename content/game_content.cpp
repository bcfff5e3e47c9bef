#include "content/game_content.h"

#include <string>

#include <nlohmann/json.hpp>

#include "analytics/analytics.h"
#include "camera/camera_controller.h"
#include "camera/readable_sign.h"
#include "content/camera/add_camera.h"
#include "content/camera/camera_level_data.h"
#include "content/content_root.h"
#include "content/economy/add_economy.h"
#include "content/economy/tool_models.h"
#include "content/environment/level_look.h"
#include "content/gems/add_gems.h"
#include "content/gems/gems_level_data.h"
#include "content/level_check.h"
#include "content/player/add_player.h"
#include "content/player/climb_spot.h"
#include "content/player/player_level_data.h"
#include "content/shop/add_carrying.h"
#include "content/shop/add_shop.h"
#include "content/shop/shop_level_data.h"
#include "content/shop/tent_model.h"
#include "content/tray/add_tray.h"
#include "content/wall/add_wall.h"
#include "economy/game_manager.h"
#include "economy/gem_shop.h"
#include "economy/player_stats.h"
#include "economy/saved_level_check.h"
#include "economy/saved_scene.h"
#include "economy/scene_var_holder.h"
#include "economy/start_scene_loader.h"
#include "gems/gem_waiting_look.h"
#include "gems/gems_controller.h"
#include "hud/blast_moment.h"
#include "hud/hud.h"
#include "hud/moment_hud.h"
#include "hud/sell_pop_up_motion.h"
#include "hud/settings_hud.h"
#include "hud/ui_manager.h"
#include "hud/upgrade_showcase_hud.h"
#include "links/game_layers.h"
#include "persistence/save_manager.h"
#include "platform/core/engine.h"
#include "platform/core/execution_order.h"
#include "platform/core/log.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/shape_colliders.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_canvas.h"
#include "player/input_manager.h"
#include "player/player.h"
#include "player/rope_look.h"
#include "sounds/game_sounds.h"
#include "tray/bag.h"
#include "tray/rope.h"
#include "tray/tray.h"
#include "tray/tray_carrier.h"
#include "wall/enviorment_manager.h"

namespace rf::content {

namespace {

nlohmann::json loadLevelDocument(int sceneIndex) {
    return readLevelFile(levelDataPath(contentRoot(), sceneIndex));
}

// The rock face behind the blocks: once a block is mined the character still finds a face to
// press against there, level with the blocks' fronts, instead of hanging off the wall out of
// reach of the walking zone.
void addWallBacking(Scene& scene, const WallLevelData& wall) {
    GameObject& back = scene.createObject("WallBacking");
    back.setLayer(GameLayer::kWall);
    const float width = float(wall.rows) * wall.cellSize.x;
    const float height = float(wall.cols) * wall.cellSize.y;
    const float centerX = wall.startPoint.x + (float(wall.rows) - 1.0f) * wall.cellSize.x * 0.5f;
    const float bottom = wall.startPoint.y - wall.cellSize.y * 0.5f;
    constexpr float kDepth = 1.5f;
    back.transform().setPosition(
        Vec3(centerX, bottom + height * 0.5f, wall.startPoint.z - kBackingInFront + kDepth * 0.5f));
    back.addComponent<BoxCollider>().setSize(Vec3(width, height, kDepth));
}

void buildLoadingScene(Scene& scene) {
    GameObject& camera = scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.addComponent<Camera>();
    scene.createObject("SaveManager").addComponent<SaveManager>();
    scene.createObject("scene_var_holder").addComponent<scene_var_holder>();
    scene.createObject("Analytics").addComponent<Analytics>();
    StartSceneLoader& loader =
        scene.createObject("StartSceneLoader").addComponent<StartSceneLoader>();
    addLoadingScreen(scene, loader);
}

void buildLevelScene(Scene& scene, int sceneIndex) {
    const nlohmann::json level = loadLevelDocument(sceneIndex);
    const std::string source = levelDataPath(contentRoot(), sceneIndex);
    const WallLevelData wall = parseWallLevelData(level, source);
    const LevelLook look = parseLevelLook(level.value("look", nlohmann::json::object()));

    const GemsLevelData gems = parseGemsLevelData(level, source);
    const EconomyLevelData economy = parseEconomyLevelData(level, source);
    const ShopLevelData shop = parseShopLevelData(level, source);
    sounds::playSceneMusic(sceneIndex);

    scene.createObject("SaveManager").addComponent<SaveManager>();
    SavedLevelCheck& check = scene.createObject("SavedLevelCheck").addComponent<SavedLevelCheck>();
    check.shape = {wall.rows,     wall.cols,          wall.startPoint,
                   wall.cellSize, wall.dynamiteCount, gems.gemMoney};
    UIManager& hud = addHud(scene);
    addSettingsHud(scene);

    Tray& tray = addTray(scene, Vec3(0.0f));
    const EconomyParts parts = addEconomy(scene, economy, gems, wall.difficultyChances, tray);
    const float wallWidth = float(wall.rows) * wall.cellSize.x;
    const float wallCenterX =
        wall.startPoint.x + (float(wall.rows) - 1.0f) * wall.cellSize.x * 0.5f;
    GameObject& ground = addEnvironment(scene, look, wallCenterX, wallWidth);
    parts.gameManager->Ground = &ground;
    addWall(scene, wall);
    addWallBacking(scene, wall);
    addGems(scene, gems);

    const PlayerParts player = addPlayer(scene, level, source);
    connectPlayer(player, tray, parts);
    Transform& character = player.player->transform();
    const TrayCarrier& carrier =
        addTrayCarrying(scene, tray, *player.trayHolder, parseCarryLevelData(level, source));
    addClimbingRope(scene, character, parseCarryLevelData(level, source),
                    carrier.RopesHolder.get());
    GemShop& gemShop = addShop(scene, shop);
    const PlayerLevelData playerData = parsePlayerLevelData(level, source);
    const ClimbSpot climbSpot = addClimbSpot(scene, playerData.jumpZone, character);
    addTentModel(scene, playerData.tentModel.position, playerData.tentModel.yaw);
    CameraController& camera = addCamera(scene, parseCameraLevelData(level, source), character);
    // While the miner sells, the shop's name reads whole on a narrow screen too: framed from a
    // few of his strides away, it is whole before he is in.
    constexpr float kShopSignReach = 3.0f;
    camera.framedSigns.push_back({gemShop.gameObject().getComponentInChildren<ReadableSign>(),
                                  gemShop.gameObject().getComponent<BoxCollider>(),
                                  kShopSignReach});
    camera.tentViewPanel = {hud.canvas, hud.UpgradePanel->getComponent<RectTransform>()};
    const MomentParts moments = addMomentHud(
        scene, hud,
        {&character, climbSpot.markerPlace, &gemShop.transform(), &player.tent->transform()});
    Scene& templates = Engine::get().templates();
    addUpgradeShowcase(scene, hud,
                       {toolModelTemplates(templates), &trayShowcaseTemplate(templates)}, moments);
}

}  // namespace

// The order of every creation and frame call in a scene: the save store reads the file before
// anyone asks it for a record, and the level's repairs follow at once; then the HUD registers, then
// the player stats and the game manager write their records (the first two lines of a new save
// file), then the tray and the wall. Before the first frame the gem controller restores its gems or
// notes a fresh wall, the game manager then seeds it, and the player, the camera, the shop and the
// HUD follow.
void fillExecutionOrder() {
    ExecutionOrder::set<SaveManager>(-1000);
    ExecutionOrder::set<SavedLevelCheck>(-995);
    ExecutionOrder::set<scene_var_holder>(-990);
    ExecutionOrder::set<StartSceneLoader>(-980);
    ExecutionOrder::set<UIManager>(-950);
    ExecutionOrder::set<PlayerStats>(-900);
    ExecutionOrder::set<GameManager>(-850);
    ExecutionOrder::set<Tray>(-800);
    ExecutionOrder::set<EnviormentManager>(-700);
    ExecutionOrder::set<GemsController>(-650);
    ExecutionOrder::set<InputManager>(-600);
    // A free gem stands at its place when the player asks whether it may be taken.
    ExecutionOrder::set<GemWaitingLook>(-520);
    ExecutionOrder::set<Player>(-500);
    ExecutionOrder::set<TrayCarrier>(-450);
    ExecutionOrder::set<Rope>(-400);
    ExecutionOrder::set<Bag>(-390);
    ExecutionOrder::set<GemShop>(-100);
    // Drawn from the simulated rope, which steps in its own after-update call; the camera
    // follows once everything else has moved, and the price pop-ups keep their place in its
    // view once it has.
    ExecutionOrder::set<RopeLook>(900);
    ExecutionOrder::set<CameraController>(1000);
    ExecutionOrder::set<SellPopUpMotion>(1100);
    // The place markers keep off the signs and the goal tips off the miner as this frame's view
    // shows them, and the canvases lay out what was placed in it.
    ExecutionOrder::set<PlaceHints>(1100);
    ExecutionOrder::set<GoalTips>(1100);
    // The upgrade's showing stands its model in this frame's view, its stage laid out after.
    ExecutionOrder::set<UpgradeShowcase>(1150);
    ExecutionOrder::set<UiCanvas>(1200);

    ExecutionOrder::setFirstFrame<GemsController>(-2000);
    ExecutionOrder::setFirstFrame<GameManager>(-1900);
    ExecutionOrder::setFirstFrame<Player>(-1800);
    ExecutionOrder::setFirstFrame<CameraController>(-1700);
    ExecutionOrder::setFirstFrame<GemShop>(-300);
    ExecutionOrder::setFirstFrame<UIManager>(-200);
}

void registerScenes() {
    fillExecutionOrder();
    for (int i = kFirstLevelScene; i <= kLastLevelScene; ++i)
        checkLevelFile(levelDataPath(contentRoot(), i));
    Engine& e = Engine::get();
    e.registerScene(0, "loading", buildLoadingScene);
    for (int i = kFirstLevelScene; i <= kLastLevelScene; ++i)
        e.registerScene(i, "level" + std::to_string(i), [i](Scene& s) { buildLevelScene(s, i); });
}

std::vector<double>& toolImpactTimes() {
    static std::vector<double> times;
    return times;
}

GameSnapshot snapshot() {
    GameSnapshot s;
    const PlayerStats* stats = PlayerStats::instance.get();
    if (!stats) return s;
    s.level = stats->playerLevel;
    s.scene = stats->playerScene;
    s.money = stats->GetMoneyCount();
    if (const Player* p = Player::instance.get()) {
        s.hasPlayer = true;
        s.playerPosition = p->transform().position();
        s.playerOnGround = p->isOnGround;
        s.collectedMoney = p->collectedMnyCount;
        if (const BlastMoment* blast = p->gameObject().scene().findComponent<BlastMoment>(true))
            s.blasts = blast->blasts();
    }
    return s;
}

std::optional<float> loadingBarShown() {
    const auto shown = [](const Ref<GameObject>& panel,
                          const Ref<UiSlider>& bar) -> std::optional<float> {
        if (panel && panel->activeInHierarchy() && bar && bar->gameObject().activeInHierarchy())
            return bar->value();
        return std::nullopt;
    };
    if (const Scene* scene = Engine::get().activeScene())
        if (const auto* loader = scene->findComponent<StartSceneLoader>())
            if (auto v = shown(loader->LoadingPanel, loader->loading_slider)) return v;
    if (const UIManager* hud = UIManager::instance.get())
        return shown(hud->LoadingPanel, hud->loading_slider);
    return std::nullopt;
}

}  // namespace rf::content
