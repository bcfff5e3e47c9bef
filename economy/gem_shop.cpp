#include "economy/gem_shop.h"

#include <algorithm>
#include <limits>

#include "economy/player_stats.h"
#include "gems/record_number.h"
#include "links/gem_shop_links.h"
#include "persistence/save_manager.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "sounds/game_sounds.h"
#include "tray/tray.h"

namespace rf {

namespace {

constexpr const char* kCustomerTag = "Player";

}  // namespace

void GemShop::visitRefs(RefVisitor& v) {
    v(tray);
    v(collected_gems);
    for (SoldGem& sold : all_colleceted_gems) v(sold.gem);
    v(sell_point);
    v(inFlight_);
}

void GemShop::awake() {
    instance = this;
}

void GemShop::start() {
    Scene& scene = gameObject().scene();
    tray = scene.findComponent<Tray>(true);
    SaveData record;
    const bool saved =
        SaveManager::Instance && SaveManager::Instance->TryGetSavedDataByID(id, record);
    if (saved && LoadVariables(record)) {
        if (IShopCustomer* customer = findShopCustomer(scene))
            customer->LoadCollectedMoney(collectedMoney);
        return;
    }
    if (saved) log::warn("gem shop record holds no money; starting the level's sales at 0");
    SaveVariables();
}

void GemShop::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(kCustomerTag)) return;
    if (Tray* t = tray.get()) t->ResetTray();
}

void GemShop::onTriggerStay(Collider& other) {
    if (!other.gameObject().compareTag(kCustomerTag)) return;
    IShopCustomer* customer = findShopCustomer(other.gameObject());
    if (!customer || !customer->IsOnGround()) return;
    Tray* t = tray.get();
    if (t) t->ResetTray();
    Gem* gem = customer->GetGem();
    if (!gem) return;

    // Counted before the flight starts: a gem that lands at once must find itself counted.
    collected_gems.push_back(gem);
    all_colleceted_gems.push_back({gem, gem->GetID(), false});
    inFlight_.push_back(gem);
    ++count;
    const Transform* target = sell_point.get();
    startRoutine(
        MoveToStackPos(&gem->gameObject(), target ? target->position() : transform().position()));
    if (t) t->CheckRopeOverweightMaterial();
}

Routine GemShop::MoveToStackPos(Ref<GameObject> obj, Vec3 targetLocPos) {
    const Ref<Gem> gem = obj ? obj->getComponent<Gem>() : nullptr;
    // A flight ends early when its gem is gone or was paid out by leaving the level; it still
    // counts as finished, or the batch would never end and never save.
    const auto flying = [this, &gem] {
        return gem && !gem->isDestroyPending() &&
               std::find(inFlight_.begin(), inFlight_.end(), gem) != inFlight_.end();
    };
    if (!flying()) {
        finishFlight(gem);
        co_return;
    }
    const Quat randomRotation = random::rotation();
    const float distance = glm::length(targetLocPos - obj->transform().position());
    const float flightTime = MoveSpeed > 0.0f ? distance / MoveSpeed : 0.0f;
    float elapsed = 0.0f;
    for (;;) {
        // Checked before the gem is touched: it may have gone while the routine waited.
        if (!flying()) {
            finishFlight(gem);
            co_return;
        }
        Transform& t = obj->transform();
        if (elapsed >= flightTime && t.position() != targetLocPos) break;
        t.setRotation(slerp(t.rotation(), randomRotation, Time::deltaTime() * 10.0f));
        if (glm::length(t.position() - targetLocPos) < 0.1f) break;
        const float f = flightTime > 0.0f ? clamp01(elapsed / flightTime) : 1.0f;
        elapsed += Time::deltaTime();
        Vec3 p = t.position() + (targetLocPos - t.position()) * f;
        p.y += curve_y(elapsed);
        t.setPosition(p);
        co_await wait::nextFrame();
    }
    obj->transform().setPosition(targetLocPos);
    obj->transform().setRotation(randomRotation);
    const std::int32_t price = gem->GetPrice();
    collectedMoney += price;
    markPaid(gem);
    if (IShopCoins* coins = findShopCoins(gameObject().scene())) coins->InstantianteMoney();
    if (PlayerStats* stats = PlayerStats::instance.get()) stats->ChangeMoneyCount(price);
    sounds::playSound(sounds::GameSound::GemSold);
    finishFlight(gem);
    co_await wait::nextFrame();
}

void GemShop::finishFlight(const Ref<Gem>& gem) {
    const auto it = std::find(inFlight_.begin(), inFlight_.end(), gem);
    if (it != inFlight_.end()) inFlight_.erase(it);
    ++iter;
    if (iter == count) SellCollectedGems();
}

void GemShop::markPaid(const Ref<Gem>& gem) {
    for (SoldGem& sold : all_colleceted_gems)
        if (sold.gem == gem) sold.paid = true;
}

void GemShop::commitSales() {
    // The money, the shop's total and the removal of the paid gems' records are one write: a
    // gem is either still in the file or paid for, never both and never neither.
    SaveEvent event;
    if (PlayerStats* stats = PlayerStats::instance.get()) stats->SaveVariables();
    SaveVariables();
    std::vector<std::string> ids;
    for (const SoldGem& sold : all_colleceted_gems)
        if (sold.paid) ids.push_back(sold.id);
    if (!ids.empty() && SaveManager::Instance) SaveManager::Instance->DeleteData(ids);
    std::erase_if(all_colleceted_gems, [](const SoldGem& sold) { return sold.paid; });
}

void GemShop::SellCollectedGems() {
    commitSales();
    for (const Ref<Gem>& gem : collected_gems)
        if (Gem* g = gem.get()) gameObject().scene().destroy(g->gameObject());
    collected_gems.clear();
}

void GemShop::SellGemsOnLoadingLevel() {
    std::int64_t sum = 0;
    if (IShopCustomer* customer = findShopCustomer(gameObject().scene()))
        for (const Ref<Gem>& gem : customer->GetCollectedGems())
            if (const Gem* g = gem.get()) sum += g->GetPrice();
    // Gems on their way to the sell point have left the player's list but are not paid yet;
    // the batch end below destroys them, so they are paid here and their flights end unpaid.
    for (const Ref<Gem>& gem : inFlight_) {
        if (const Gem* g = gem.get(); g && !g->isDestroyPending()) sum += g->GetPrice();
        markPaid(gem);
    }
    inFlight_.clear();
    sum = std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max());
    if (PlayerStats* stats = PlayerStats::instance.get())
        stats->ChangeMoneyCount(std::int32_t(sum));
    SellCollectedGems();
}

void GemShop::onApplicationPause(bool) {
    DeleteData();
}

void GemShop::DeleteData() {
    // Gems still in the air are neither paid nor gone from the file: they finish their flight
    // and their batch saves them.
    if (std::any_of(all_colleceted_gems.begin(), all_colleceted_gems.end(),
                    [](const SoldGem& sold) { return sold.paid; }))
        commitSales();
}

void GemShop::SaveVariables() {
    if (!SaveManager::Instance) return;
    SaveManager::Instance->AddToSavedData(SaveData(id, {collectedMoney}));
}

bool GemShop::LoadVariables(const SaveData& saved_data) {
    const SaveValue* money = saved_data.value(0);
    if (!money) return false;
    const auto n = parseRecordNumber(money->text(), 0, std::numeric_limits<std::int32_t>::max());
    if (!n) return false;
    if (n->clamped)
        log::warn("gem shop money {} is out of range; using {}", money->text(), n->value);
    id = saved_data.GetID();
    collectedMoney = n->value;
    return true;
}

}  // namespace rf
