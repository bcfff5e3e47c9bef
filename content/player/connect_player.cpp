// The character's links to the tray and to the game manager's tool, apart from add_player.cpp:
// the tray brings render types, the character's set-up physics ones.
#include "content/economy/add_economy.h"
#include "content/player/add_player.h"
#include "economy/game_manager.h"
#include "platform/anim/fabrik_chain.h"
#include "player/player.h"
#include "tray/tray.h"
#include "tray/tray_carrier.h"

namespace rf::content {

namespace {

void holdAt(GameObject* object, GameObject* holder) {
    if (!object || !holder) return;
    Transform& t = object->transform();
    t.setParent(&holder->transform(), false);
    t.setLocalPosition(Vec3(0.0f));
    t.setLocalRotation(Quat(1, 0, 0, 0));
}

}  // namespace

void connectPlayer(const PlayerParts& player, Tray& tray, const EconomyParts& economy) {
    player.player->tray = &tray;
    if (auto* carrier = tray.gameObject().getComponent<TrayCarrier>())
        carrier->trayHolder = player.trayHolder;
    holdAt(&tray.gameObject(), player.trayHolder);
    holdAt(economy.toolHolder, player.hand);
    holdAt(economy.toolHolder_2, player.toolRest);
    holdAt(economy.handIkPoint, player.handIkAnchor);
    if (economy.handIkPoint) {
        economy.handIkPoint->setActive(false);
        player.handIk->setTarget(&economy.handIkPoint->transform());
    }
    if (economy.gameManager) economy.gameManager->hand_ik = player.handIk;
}

}  // namespace rf::content
