#include "bot/game_view.h"

#include <set>

#include "economy/game_manager.h"
#include "economy/gem_shop.h"
#include "economy/player_stats.h"
#include "gems/gems_controller.h"
#include "hud/ui_manager.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/shape_colliders.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_canvas.h"
#include "player/player.h"
#include "player/stick_axes.h"
#include "player/zones.h"
#include "tray/tray.h"
#include "wall/enviorment_manager.h"
#include "wall/rock.h"

namespace rf::bot {

namespace {

// The corners come from the box collider's bounds. A null object, an object without a box collider
// or, unless `includeInactive` is set, an inactive one gives back the untouched default zone, so
// `present` has to be checked before the corners are used.
ZoneView zoneOf(const GameObject* object, bool includeInactive = false) {
    ZoneView zone;
    if (!object || (!includeInactive && !object->activeInHierarchy())) return zone;
    const Collider* collider = object->getComponent<BoxCollider>();
    if (!collider) return zone;
    const Bounds b = collider->bounds();
    zone.present = true;
    zone.min = b.min();
    zone.max = b.max();
    return zone;
}

// The flag goes to both the search and zoneOf: passed to the search alone, an inactive object
// would be found and then dropped again.
template <class T>
ZoneView zoneWith(const Scene& scene, bool includeInactive = false) {
    const T* behaviour = scene.findComponent<T>(includeInactive);
    return zoneOf(behaviour ? &behaviour->gameObject() : nullptr, includeInactive);
}

ButtonView buttonOf(const UiCanvas* canvas, const Ref<GameObject>& ref) {
    ButtonView view;
    GameObject* button = ref.get();
    if (!canvas || !button || !button->activeInHierarchy()) return view;
    const RectTransform* rect = button->getComponent<RectTransform>();
    if (!rect) return view;
    view.shown = true;
    view.screen = canvas->widgetScreenPosition(*rect);
    // The hit test at the button's own position must return this very object; with another widget
    // on top the button is shown but not tappable.
    view.tappable = canvas->hitTest(view.screen) == button;
    return view;
}

// The blocks that still overlap the gem (the test the game uses to call a gem free) with the
// swings each takes; a charge's trigger block goes with one swing.
void measureCover(PhysicsWorld& world, const Gem& gem, LayerBits breakable, std::int32_t strength,
                  GemTarget& target) {
    const Transform& t = gem.transform();
    std::set<ObjectId> seen;
    for (const Ref<Collider>& c :
         world.overlapBox(t.position(), t.lossyScale() / 2.5f, breakable)) {
        const Collider* collider = c.get();
        if (!collider) continue;
        const Rock* rock = collider->gameObject().getComponentInParent<Rock>();
        // A rock with several colliders in the box counts once, and its corners then come from
        // whichever of them the query returned first.
        if (!rock || !seen.insert(rock->instanceId()).second) continue;
        const Bounds b = collider->bounds();
        CoverBlock block;
        block.min = Vec2(b.min().x, b.min().y);
        block.max = Vec2(b.max().x, b.max().y);
        const std::int32_t hp = std::max(rock->current_hp, 1);
        // Division rounded up: 5 hit points at strength 2 take (5 + 1) / 2 = 3 swings. `strength`
        // must be at least 1, which readGameView ensures; 0 would divide by zero. Hit points are
        // raised to 1 above, so a block that is still there costs at least one swing.
        block.swings = rock->isDynmatieRock ? 1 : (hp + strength - 1) / strength;
        // The largest count, not the sum: blocks of 3 and 2 swings make 3, as if each swing hit
        // all of the cover.
        target.swingsNeeded = std::max(target.swingsNeeded, block.swings);
        target.cover.push_back(block);
    }
}

void readGems(Scene& scene, std::int32_t strength, BotView& view) {
    const GemsController* gems = GemsController::instance.get();
    if (!gems) return;
    PhysicsWorld& world = scene.service<PhysicsWorld>();
    for (const Ref<Gem>& ref : gems->InstantiatedGems) {
        const Gem* gem = ref.get();
        if (!gem || !gem->isCollectable || !gem->gameObject().activeInHierarchy()) continue;
        const Vec3 p = gem->transform().position();
        GemTarget target;
        target.id = gem->instanceId();
        target.position = Vec2(p.x, p.y);
        target.price = gem->GetPrice();
        measureCover(world, *gem, gems->breakable_layer, strength, target);
        view.gems.push_back(target);
    }
}

// The axes the player will hold once its next physics step has taken the finger's movement
// that is still waiting (frames without a step leave it there), so the bot does not drag the
// same difference twice.
Vec2 stickAfterPendingInput(const Player& player, const TouchInput& input) {
    // Works on copies of the axes, so the player's own values stay as they are. A pending restart
    // drops the held deflection first, and the waiting movement is then applied from 0 through the
    // same routine, as one made-up Moved touch.
    const TouchInput::PendingStepInput pending = input.pendingStepInput();
    float h = pending.restarts ? 0.0f : player.hInput;
    float v = pending.restarts ? 0.0f : player.vInput;
    const Touch moved{0, TouchPhase::Moved, Vec2(0.0f), pending.movement};
    updateStickAxes(h, v, &moved, input.screenWidth(), input.screenHeight());
    return Vec2(h, v);
}

}  // namespace

bool screenFreeForGame(Scene& scene, Vec2 screen) {
    // A scene without a canvas registry has no widget to hit, so the whole screen counts as free.
    if (const UiCanvasRegistry* registry = scene.findService<UiCanvasRegistry>())
        for (const UiCanvas* canvas : registry->canvases())
            if (canvas->hitTest(screen)) return false;
    return true;
}

BotView readGameView(Scene* scene, const TouchInput& input, double time) {
    BotView view;
    view.time = time;
    view.screenSize = Vec2(float(input.screenWidth()), float(input.screenHeight()));
    Player* player = Player::instance.get();
    // The singleton may belong to a scene other than the one asked about; such a player must not
    // make this scene look like a running level.
    if (!scene || !player || &player->gameObject().scene() != scene) return view;
    view.inLevel = true;
    view.levelId = player->instanceId();

    view.position = player->transform().position();
    view.onGround = player->isOnGround;
    view.movingDown = player->isMovingDown;
    view.controllable = player->controllable;
    view.stick = stickAfterPendingInput(*player, input);
    view.wallClampX = Vec2(player->x_wall_left_clamp, player->x_wall_right_clamp);
    view.wallClampY = Vec2(player->y_wall_clamp_min, player->y_wall_clamp_max);
    view.groundClampX = Vec2(player->x_ground_left_clamp, player->x_ground_right_clamp);
    view.groundClampZ = Vec2(player->z_ground_clamp_min, player->z_ground_clamp_max);
    if (const Transform* cast = player->CastPos.get()) {
        const Vec3 d = cast->position() - view.position;
        view.castOffset = Vec2(d.x, d.y);
    }
    view.hitHalfSize = Vec2(player->box_cast_scale.x, player->box_cast_scale.y);
    // Inactive zones are included here, so the safe height is known even while the walking zone is
    // switched off.
    const ZoneView walking = zoneWith<WalkingZone>(*scene, true);
    const GameObject* model = player->PlayerModel.get();
    const Collider* body = model ? model->getComponent<CapsuleCollider>() : nullptr;
    if (body) view.bodyBelow = view.position.y - body->bounds().min().y;
    // Needs `bodyBelow` from the line above. With the zone's top at 1.0 and the capsule reaching
    // 0.9 below the player's origin, the origin must stay above 1.0 + 0.9 + 0.15 = 2.05, which
    // leaves the capsule's lowest point 0.15 clear of the zone.
    if (walking.present) view.lowestSafeY = walking.max.y + view.bodyBelow + 0.15f;
    view.gemReach = player->multipl * 0.4f;
    if (const EnviormentManager* wall = EnviormentManager::instance)
        if (const Transform* start = wall->StartPoint.get()) view.wallFaceZ = start->position().z;

    for (const Ref<Gem>& ref : player->CollectedGems)
        if (const Gem* gem = ref.get()) {
            ++view.carriedGems;
            view.carriedValue += gem->GetPrice();
        }
    if (const Tray* tray = player->tray.get()) view.trayHasRoom = tray->CanStackGem();

    if (const PlayerStats* stats = PlayerStats::instance.get()) view.money = stats->Money;
    // Stays 1 when there is no GameManager, so the swing counts can still be worked out.
    std::int32_t strength = 1;
    if (const GameManager* gm = GameManager::instance.get()) {
        view.toolPrice = gm->GetToolUpgradePrice();
        view.trayPrice = gm->GetTrayUpgradePrice();
        view.toolMax = gm->isToolMaxLevel();
        view.trayMax = gm->isTrayMaxLevel();
        strength = std::max(gm->ToolStrength, 1);
    }
    if (const GemShop* shop = GemShop::instance.get()) {
        // Equal counters, both at zero included, read as idle.
        view.shopBusy = shop->iter < shop->count;
        view.shop = zoneOf(&shop->gameObject());
    }

    if (const UIManager* ui = UIManager::instance.get()) {
        const UiCanvas* canvas = ui->canvas.get();
        const GameObject* panel = ui->UpgradePanel.get();
        view.upgradePanelOpen = panel && panel->activeInHierarchy();
        view.toolButton = buttonOf(canvas, ui->UpgradeToolButton);
        view.trayButton = buttonOf(canvas, ui->UpgradeTrayButton);
        const GameObject* holder = ui->NextLevelHolder.get();
        if (holder && holder->activeInHierarchy())
            view.nextLevelButton = buttonOf(canvas, ui->NextLevelButton);
        view.levelChangeStarted = ui->levelChangeStarted();
    }

    view.jumpZone = zoneWith<JumpZone>(*scene);
    view.tent = zoneWith<Tent>(*scene);
    readGems(*scene, strength, view);
    return view;
}

}  // namespace rf::bot
