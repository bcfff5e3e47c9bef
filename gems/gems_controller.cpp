#include "gems/gems_controller.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gems/gem_release.h"
#include "gems/saved_gems.h"
#include "links/gem_links.h"
#include "persistence/save_manager.h"
#include "persistence/value_parse.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "wall/enviorment_manager.h"
#include "wall/rock.h"

namespace rf {

void GemsController::awake() {
    instance = this;
}

void GemsController::visitRefs(RefVisitor& v) {
    v(AllGems);
    v(GemsHolder);
    v(shine);
    v(Gems);
    v(InstantiatedGems);
}

void GemsController::start() {
    std::size_t inPlay = std::size_t(std::max(targeted_count, 0));
    if (inPlay > AllGems.size()) {
        log::warn("gems: {} kinds asked for, {} templates given; using those", targeted_count,
                  AllGems.size());
        inPlay = AllGems.size();
    }
    Gems.assign(AllGems.begin(), AllGems.begin() + std::ptrdiff_t(inPlay));
    Type_Price = makePriceTable();

    SaveData record;
    const bool saved =
        SaveManager::Instance && SaveManager::Instance->TryGetSavedDataByID(id, record);
    if (!saved) {
        isLoading = false;
        SaveVariables();
    } else {
        const bool parsed = LoadVariables(record);
        restoreSavedGems();
        isLoading = true;
        mendSavedGems(parsed);
        if (isLoading)
            if (IGemCollector* player = findGemCollector(gameObject().scene()))
                player->SetAllGemMoney(TotalMoney);
    }
    timer = random::range(0.0f, 4.0f);
}

void GemsController::mendSavedGems(bool totalParsed) {
    SaveManager& store = *SaveManager::Instance;
    const std::vector<SaveData>& records = store.GetAllSavedData();
    const IGemBudget* budget = findGemBudget(gameObject().scene());
    std::vector<std::string> gemIds;
    for (const SaveData& r : records)
        if (isGemRecord(r)) gemIds.push_back(r.GetID());
    std::int64_t restored = 0;
    for (const Ref<Gem>& g : InstantiatedGems)
        if (const Gem* gem = g.get()) restored += gem->GetPrice();
    const SavedGemsMend mend = mendOfSavedGems(
        totalParsed ? std::optional(TotalMoney) : std::nullopt, budget ? budget->GetGemMoney() : 0,
        gemIds.size(), restored, savedShopMoney(records));
    switch (mend.kind) {
        case SavedGemsMend::Kind::None:
            return;
        case SavedGemsMend::Kind::Retotal:
            log::warn("gems: the level's total is mended: {}", mend.why);
            TotalMoney = mend.total;
            SaveVariables();
            return;
        case SavedGemsMend::Kind::Draw: {
            // Nothing was restored; the records that could not be go in the same write as the
            // fresh level's total.
            log::warn("gems: the level gets its gems drawn: {}; {} gem records dropped", mend.why,
                      gemIds.size());
            SaveEvent event(&store);
            for (const std::string& gemId : gemIds) store.DeleteData(gemId);
            TotalMoney = 0;
            isLoading = false;
            SaveVariables();
            return;
        }
    }
}

void GemsController::restoreSavedGems() {
    if (!SaveManager::Instance) return;
    const std::vector<SaveData>& records = SaveManager::Instance->GetAllSavedData();
    std::set<GemType> restored;
    for (const Ref<Gem>& t : Gems) {
        const Gem* source = t.get();
        // Each kind is restored once: a second template of the same kind would match the same
        // records and double their gems.
        if (!source || !restored.insert(source->type).second) continue;
        const std::string kindText = source->Get_StrType();
        for (const SaveData& record : records) {
            const SaveValue* first = record.value(0);
            if (!first || !first->textEquals(kindText)) continue;
            Gem* gem =
                spawn(*source, source->transform().position(), source->transform().rotation());
            if (!gem) continue;
            if (gem->LoadVariables(record)) {
                InstantiatedGems.push_back(gem);
            } else {
                log::warn("gem record {} does not parse; skipped", record.GetID());
                // The copy was made before its record was read, so a failed one is taken out of
                // the scene and never enters InstantiatedGems.
                gameObject().scene().destroy(gem->gameObject());
            }
        }
    }
}

Gem* GemsController::spawn(const Gem& source, const Vec3& position, const Quat& rotation) {
    Transform* parent = GemsHolder ? &GemsHolder->transform() : nullptr;
    GameObject& copy =
        gameObject().scene().instantiate(source.gameObject(), position, rotation, parent);
    return copy.getComponent<Gem>();
}

Gem* GemsController::templateOf(GemType kind) const {
    for (const Ref<Gem>& t : Gems)
        if (Gem* gem = t.get(); gem && gem->type == kind) return gem;
    return nullptr;
}

void GemsController::InstantiateGems() {
    if (isLoading) return;
    // The gems and the level's total reach the file as one write.
    SaveEvent event;
    const EnviormentManager* wall = EnviormentManager::instance;
    IGemBudget* budget = findGemBudget(gameObject().scene());
    std::vector<Rock*> rocks;
    if (wall)
        for (const Ref<Rock>& r : wall->InstantiatedRocks)
            if (Rock* rock = r.get()) rocks.push_back(rock);
    const std::int32_t money = budget ? budget->GetGemMoney() : 0;

    const std::vector<std::size_t> chosen = chooseGemRocks(rocks.size(), minChance, maxChance);
    const std::vector<std::int32_t> shares = splitGemBudget(money, chosen.size());
    log::info("{}", chosen.size());

    for (std::size_t k = 0; k < chosen.size(); ++k) {
        const Rock& rock = *rocks[chosen[k]];
        const Vec3 origin = rock.transform().position();
        for (const Ref<Gem>& t : GetGems(rock, shares[k])) {
            const float u = random::range(-0.5f, 0.5f);
            const float v = random::range(-0.5f, 0.5f);
            // In a rock of 4 columns and 2 rows, u = 0.25 and v = -0.5 put the gem at x + 1, y - 1
            // and z - 0.35 from the rock's origin.
            const Vec3 at = origin + Vec3(u * float(rock.cols), v * float(rock.rows), -0.35f);
            Gem* gem = spawn(*t, at, t->transform().rotation());
            if (!gem) continue;
            gem->SetID();
            gem->SaveVariables();
            InstantiatedGems.push_back(gem);
        }
    }
    // TotalMoney is whole only after the loop, since each GetGems() call adds its rock's part.
    if (IGemCollector* player = findGemCollector(gameObject().scene()))
        player->SetAllGemMoney(TotalMoney);
    SaveVariables();
}

std::vector<Ref<Gem>> GemsController::GetGems(const Rock& rock, std::int32_t moneyCount) {
    const ReleasedGems released =
        releaseGems(rock.rows, rock.cols, moneyCount, int(Gems.size()), Type_Price);
    std::vector<Ref<Gem>> out;
    out.reserve(released.kinds.size());
    // Starts as the worth of all kinds released and loses the price of each one left out: 100
    // released with a missing kind of 30 adds 70 to TotalMoney.
    std::int32_t value = released.released;
    for (GemType kind : released.kinds) {
        if (Gem* t = templateOf(kind)) {
            out.push_back(t);
        } else {
            value -= Type_Price.at(kind);
            log::warn("gems: no template of kind {} in play; a gem of {} left out",
                      gemTypeName(kind), Type_Price.at(kind));
        }
    }
    TotalMoney += value;
    return out;
}

int GemsController::GetIndexOfGem(const Gem& gem) const {
    for (std::size_t i = 0; i < Gems.size(); ++i)
        if (const Gem* t = Gems[i].get(); t && t->type == gem.type) return int(i);
    return -1;
}

void GemsController::SellGem(const Gem& gem) {
    if (IGemBudget* account = findGemBudget(gameObject().scene()))
        account->ChangeMoneyCountSave(gem.GetPrice());
}

void GemsController::update() {
    // The frame that brings the timer to 0 or below still returns; the sparkle comes in the next
    // one.
    if (timer > 0.0f) {
        timer -= Time::deltaTime();
        return;
    }
    sparkle();
    timer = random::range(0.0f, 0.5f);
}

void GemsController::sparkle() {
    // Up to 29 gems give one sparkle; 57 give a bound of 5 and so a random count between 1 and 5.
    const int bound = int(InstantiatedGems.size() / 10);
    const int c = bound <= 2 ? 1 : random::range(1, bound);
    // c is at least 1, so an empty list ends here.
    if (InstantiatedGems.size() < std::size_t(c)) return;
    std::vector<std::pair<int, Ref<Gem>>> keyed;
    keyed.reserve(InstantiatedGems.size());
    // Sorting by random keys shuffles InstantiatedGems itself, so its first c entries are a random
    // pick, and an index into the list does not stay valid across a sparkle.
    for (const Ref<Gem>& g : InstantiatedGems)
        keyed.emplace_back(random::range(0, int(InstantiatedGems.size())), g);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) InstantiatedGems[i] = keyed[i].second;
    const GameObject* effect = shine.get();
    if (!effect) return;
    for (int i = 0; i < c; ++i) {
        Gem* gem = InstantiatedGems[std::size_t(i)].get();
        if (!gem || gem->isDestroyPending()) continue;
        Transform& t = gem->transform();
        gameObject().scene().instantiate(*effect, t.position() + Vec3(0.0f, 0.0f, -1.0f),
                                         Quat(1, 0, 0, 0), &t);
    }
}

void GemsController::SaveVariables() {
    if (!SaveManager::Instance) return;
    SaveManager::Instance->AddToSavedData(SaveData(id, {TotalMoney}));
}

bool GemsController::LoadVariables(const SaveData& saved_data) {
    const SaveValue* total = saved_data.value(0);
    if (!total) return false;
    const auto parsed = parseInt(total->text());
    // A negative total is refused, which leaves -1 free to mean one that did not parse. id and
    // TotalMoney are set only after the checks, so a refused record changes neither.
    if (!parsed || *parsed < 0) return false;
    id = saved_data.GetID();
    TotalMoney = *parsed;
    return true;
}

}  // namespace rf
