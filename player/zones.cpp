#include "player/zones.h"

#include "links/player_links.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "player/player.h"
#include "player/player_tool.h"

namespace rf {

namespace {

bool isPlayer(const Collider& c) {
    return c.gameObject().compareTag(kPlayerTag);
}

}  // namespace

void JumpZone::onTriggerEnter(Collider& other) {
    if (!isPlayer(other)) return;
    if (Player* player = Player::instance.get()) player->EnableMovementOnWall();
}

void WalkingZone::onTriggerEnter(Collider& other) {
    Player* player = Player::instance.get();
    // An entry made while coming down is dropped without setting the flag, so the next entry can
    // still count.
    if (!isPlayer(other) || !player || player->isMovingDown || hasPlayerEntered) return;
    log::info("player entered");
    player->EnableMovementOnGround();
    if (IPlayerCamera* camera = findPlayerCamera(gameObject().scene()))
        camera->LookAtPlayer_OnGround();
    // Set even when there is no camera, because the player has already been switched to the ground
    // by then.
    hasPlayerEntered = true;
}

void WalkingZone::onTriggerExit(Collider& other) {
    if (isPlayer(other)) hasPlayerEntered = false;
}

void Tent::onTriggerEnter(Collider& other) {
    if (!isPlayer(other)) return;
    Scene& scene = gameObject().scene();
    if (IPlayerHud* hud = findPlayerHud(scene)) {
        hud->SetUpgradePanelActiveStatus(true);
        hud->CheckUpgradePrices();
    }
    if (IPlayerCamera* camera = findPlayerCamera(scene)) camera->LookAtPlayer_AtUpgrade();
    gameSetIKActive(true);
}

void Tent::onTriggerExit(Collider& other) {
    if (!isPlayer(other)) return;
    Scene& scene = gameObject().scene();
    if (IPlayerHud* hud = findPlayerHud(scene)) hud->SetUpgradePanelActiveStatus(false);
    if (IPlayerCamera* camera = findPlayerCamera(scene)) camera->LookAtPlayer_OnGround();
    gameSetIKActive(false);
}

}  // namespace rf
