#include "wall/dynamite.h"

#include <algorithm>

#include "links/blast_link.h"
#include "persistence/save_manager.h"
#include "persistence/value_parse.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "sounds/game_sounds.h"
#include "wall/detonator.h"
#include "wall/enviorment_manager.h"
#include "wall/rock.h"

namespace rf {

void Dynamite::start() {
    detonator = gameObject().getComponentInChildren<Detonator>();
}

void Dynamite::visitRefs(RefVisitor& v) {
    v(PointCell);
    v(start_min);
    v(end_max);
    v(DynamiteRock);
    v(Rocks);
    v(detonator);
}

void Dynamite::SetID() {
    id = "d_" + std::to_string(objectNumber_.get());
}

void Dynamite::InitiateDynamite() {
    SetID();
    // The id is set before this check, so a charge that already holds blocks still gets one.
    if (is_recreated || !start_min || !Rocks.empty()) return;
    startPos = start_min->position();
    for (Transform* child : transform().children()) {
        Rock* rock = child->gameObject().getComponent<Rock>();
        if (!rock) continue;
        const Ref<Rock> ref = rock;
        if (std::find(Rocks.begin(), Rocks.end(), ref) == Rocks.end()) Rocks.push_back(ref);
    }
    measureLayout();
}

void Dynamite::measureLayout() {
    const Rock* reference = PointCell.get();
    const auto box = reference ? rendererBox(reference->gameObject()) : std::nullopt;
    if (!box) {
        log::error("charge {} has no drawn reference block; its layout stays empty",
                   gameObject().name());
        return;
    }
    pointBounds = *box;
    const Vec3 far = end_max ? end_max->position() : startPos;
    const LayoutSpan span = layoutSpan(startPos, far, pointBounds.size);
    cols = span.cols;
    rows = span.rows;
    DCell_status = rf::measureLayout(
        span, startPos, pointBounds.size, [this](const Vec3& center, const Vec3& half) {
            return childColliderOverlaps(gameObject(), BreakAbleLayer, center, half);
        });
}

// Added to a cell's centre, this gives the charge position that puts start_min on that cell. z
// stays 0, so the cell's own depth is kept.
Vec3 Dynamite::GetOffset() const {
    if (!start_min) return Vec3(0.0f);
    const Vec3 own = transform().position();
    const Vec3 start = start_min->position();
    return {own.x - start.x, own.y - start.y, 0.0f};
}

Rock* Dynamite::GetMainRock() const {
    return DynamiteRock.get();
}

void Dynamite::Blow() {
    if (blown_) return;
    Detonator* d = detonator.get();
    if (!d) {
        log::warn("charge {} has no detonator and cannot be blown", id);
        return;
    }
    blown_ = true;
    sounds::playSound(sounds::GameSound::Blast);
    if (IBlastWatcher* watcher = findBlastWatcher(gameObject().scene())) {
        const Rock* main = DynamiteRock.get();
        watcher->OnBlast(main ? main->transform().position() : transform().position());
    }
    std::vector<Ref<Rock>> standing;
    for (const Ref<Rock>& r : Rocks)
        if (r.exists()) standing.push_back(r);
    std::stable_sort(standing.begin(), standing.end(), [](const Ref<Rock>& a, const Ref<Rock>& b) {
        return a->transform().position().y < b->transform().position().y;
    });
    Rocks = std::move(standing);
    d->BlowDynamite();
}

void Dynamite::SaveVariables() {
    if (!SaveManager::Instance) return;
    std::vector<SaveValue> values{SaveValue(str_type), SaveValue(index)};
    // The main block's slot is written even when the block is gone, as an empty string, so the ids
    // after it do not shift.
    const Rock* main = DynamiteRock.get();
    values.emplace_back(main ? main->_id : std::string());
    for (const Ref<Rock>& r : Rocks)
        if (const Rock* rock = r.get()) values.emplace_back(rock->_id);
    SaveManager::Instance->AddToSavedData(SaveData(id, std::move(values)));
}

bool Dynamite::LoadVariables(const SaveData& saved_data) {
    const auto& values = saved_data.GetData();
    // Both checks come before any member changes, so a false return leaves the charge as it was.
    if (values.size() < 3) return false;
    const auto layout = parseInt(values[1].text());
    if (!layout) return false;
    EnviormentManager* wall = EnviormentManager::instance;
    id = saved_data.GetID();
    is_recreated = true;
    DynamiteRock = wall ? wall->GetRockByID(values[2].text()) : nullptr;
    if (Rock* main = DynamiteRock.get()) {
        main->SetFragmentsActiveStatus(false);
        Rocks.push_back(DynamiteRock);
    }
    for (std::size_t i = 2; i < values.size(); ++i)
        if (Rock* rock = wall ? wall->GetRockByID(values[i].text()) : nullptr)
            Rocks.push_back(rock);
    index = *layout;
    Rock* main = DynamiteRock.get();
    // The index comes from the record, so it is checked against the holder list before use.
    const GameObject* holder =
        wall && index >= 0 && std::size_t(index) < wall->dyn_detonator_holders.size()
            ? wall->dyn_detonator_holders[std::size_t(index)].get()
            : nullptr;
    if (main && holder) {
        gameObject().scene().instantiate(*holder, &main->transform());
    } else {
        log::warn("charge {} has no detonator template for layout {}", id, index);
    }
    log::info("loaded dynamite");
    return true;
}

}  // namespace rf
