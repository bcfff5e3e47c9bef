// The player's collected gems: picking them up onto the tray, the level's progress, and
// handing them to the shop.
#include <algorithm>
#include <climits>

#include "gems/pass_mark.h"
#include "links/player_links.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "player/player.h"
#include "player/player_physics.h"
#include "sounds/game_sounds.h"
#include "tray/tray.h"

namespace rf {

void Player::AddGem(Gem& gem) {
    Tray* t = tray.get();
    if (!gem.isCollectable || !t || !t->CanStackGem()) return;
    gem.DecreaseBlurSize();
    CollectedGems.push_back(&gem);
    collectedMnyCount += gem.GetPrice();
    takeBoxColliderAway(gem.gameObject());
    t->StackGem(gem);
    gem.isCollectable = false;
    sounds::playSound(sounds::GameSound::GemFreed);
    showProgress();
}

void Player::showProgress() {
    IPlayerHud* hud = findPlayerHud(gameObject().scene());
    // A level without gem money counts as done once anything was collected.
    const float fraction = all_gem_money > 0       ? float(collectedMnyCount) / float(all_gem_money)
                           : collectedMnyCount > 0 ? 1.0f
                                                   : 0.0f;
    if (hud) hud->UpdateProgress(fraction);
    if (passesLevel(collectedMnyCount, all_gem_money)) {
        log::info("Lvl passed");
        if (hud) hud->SetNextLevelButtonActiveStatus(true);
    }
}

void Player::LoadCollectedMoney(std::int32_t val) {
    collectedMnyCount = val;
    showProgress();
}

Gem* Player::GetGem() {
    while (!CollectedGems.empty()) {
        Gem* gem = CollectedGems.back().get();
        CollectedGems.pop_back();
        if (!gem) continue;  // destroyed since it was picked up
        gem->transform().setParent(nullptr);
        return gem;
    }
    return nullptr;
}

void Player::sortCollectedGemsByPrice() {
    auto price = [](const Ref<Gem>& g) { return g ? g->GetPrice() : INT_MIN; };
    std::stable_sort(CollectedGems.begin(), CollectedGems.end(),
                     [&](const Ref<Gem>& a, const Ref<Gem>& b) { return price(a) < price(b); });
}

void Player::detachTray() {
    if (Tray* t = tray.get()) t->transform().setParent(nullptr);
}

}  // namespace rf
