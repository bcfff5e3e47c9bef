#include "wall/enviorment_manager.h"

#include <algorithm>

#include "links/game_layers.h"
#include "persistence/save_manager.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "wall/chance.h"
#include "wall/difficulty_bands.h"
#include "wall/dynamite.h"
#include "wall/rock.h"
#include "wall/rock_blast.h"
#include "wall/world_boxes.h"

namespace rf {

namespace {
const Vec3 kParkingSpot(-100.0f, -100.0f, -100.0f);
}  // namespace

void EnviormentManager::visitRefs(RefVisitor& v) {
    v(HitEffect);
    v(PointCell);
    v(Holder);
    v(StartPoint);
    v(Rocks);
    v(AdditionalRocks);
    v(Dynamites);
    v(dyn_detonator_holders);
    v(InstantiatedRocks);
    v(InitDynamites);
    v(InstantiatedDynamites);
}

void EnviormentManager::awake() {
    instance = this;
    id = "enviorment_manager";
    const auto cell = PointCell ? colliderBox(PointCell->gameObject()) : std::nullopt;
    if (cell) {
        x_offset = cell->size.x;
        y_offset = cell->size.y;
    } else {
        log::error("the wall's reference cell has no box collider; cells have no size");
    }
    Matrix.assign(std::size_t(std::max(Rows, 0)) * std::size_t(std::max(Cols, 0)), Vec3(0.0f));
    std::stable_sort(Rocks.begin(), Rocks.end(),
                     [](const Ref<Rock>& a, const Ref<Rock>& b) { return a->Chance > b->Chance; });
    const std::shared_ptr<Material> mats[kDifficultyCount] = {
        level_1_mat, level_2_mat, level_3_mat, level_4_mat, level_5_mat, level_6_mat, level_7_mat};
    for (int k = 0; k < kDifficultyCount; ++k) Difficulty_Material[kIndexDifficulty[k]] = mats[k];
    parkDynamiteLayouts();

    SaveData marker;
    if (SaveManager::Instance && SaveManager::Instance->TryGetSavedDataByID(id, marker)) {
        LoadSavedRocks();
        isLoading = true;
        return;
    }
    isLoading = false;
    log::info("save rocks");
    // The wall, its charges and its marker reach the file as one write.
    SaveEvent event;
    dropUnfinishedWall();
    generate();
}

void EnviormentManager::dropUnfinishedWall() {
    SaveManager* store = SaveManager::Instance;
    if (!store) return;
    // Ids are gathered first, so no record is deleted while the store's list is being walked.
    std::vector<std::string> ids;
    for (const SaveData& record : store->GetAllSavedData()) {
        // Blocks are recognised by a type that begins with "rock_", charges by their exact type.
        // Records of other kinds stay in the store.
        const SaveValue* kind = record.value(0);
        if (kind && (kind->text().rfind("rock_", 0) == 0 || kind->textEquals(Dynamite::str_type)))
            ids.push_back(record.GetID());
    }
    if (ids.empty()) return;
    log::warn(
        "save file: {} block and charge records of a wall without its marker (cut short); "
        "dropped before a new wall is built",
        ids.size());
    for (const std::string& id : ids) store->DeleteData(id);
}

void EnviormentManager::onDestroy() {
    // Only the current instance clears the pointer, so a manager destroyed after another has taken
    // over leaves the new one in place.
    if (instance == this) instance = nullptr;
}

// Each layout is copied and measured ahead of generation, because GenerateDynamite needs its
// covered cells to test a position. The parked copies stay in the scene as the sources of the
// charges placed in the wall.
void EnviormentManager::parkDynamiteLayouts() {
    Scene& scene = gameObject().scene();
    for (const Ref<Dynamite>& layout : Dynamites) {
        const Dynamite* source = layout.get();
        if (!source) continue;
        GameObject& copy = scene.instantiate(source->gameObject(), kParkingSpot, Quat(1, 0, 0, 0));
        Dynamite* parked = copy.getComponent<Dynamite>();
        parked->InitiateDynamite();
        InitDynamites.push_back(parked);
    }
}

// The order matters. Ordinary blocks fill in around charges already placed, Scale and
// SetDifficulties need the complete block list, and the wall's record must not exist before the
// blocks have theirs.
void EnviormentManager::generate() {
    GenerateCells();
    GenerateDynamite();
    GenerateRocksByChance(Rocks);
    FillHoles();
    Scale();
    SetDifficulties(DifficultyChances ? DifficultyChances() : std::vector<std::int32_t>{});
    SaveVariables();
}

void EnviormentManager::GenerateCells() {
    const Vec3 start = StartPoint ? StartPoint->position() : Vec3(0.0f);
    Matrix.assign(std::size_t(std::max(Rows, 0)) * std::size_t(std::max(Cols, 0)), Vec3(0.0f));
    // x counts over Rows but runs along the horizontal axis, while y counts over Cols and runs
    // upwards. With Cols 20, cell (3, 2) is stored at 3 * 20 + 2 = 62.
    for (int x = 0; x < Rows; ++x)
        for (int y = 0; y < Cols; ++y)
            Matrix[std::size_t(x) * std::size_t(Cols) + y] =
                Vec3(start.x + x_offset * float(x), start.y + y_offset * float(y), start.z);
    Cell_Status.reset(Rows, Cols);
}

Vec3 EnviormentManager::halfCell() const {
    const auto cell = PointCell ? colliderBox(PointCell->gameObject()) : std::nullopt;
    return cell ? cell->extents() : Vec3(0.0f);
}

Rock* EnviormentManager::ChooseRockByChance(const std::vector<Ref<Rock>>& _rocks) {
    std::vector<float> weights;
    weights.reserve(_rocks.size());
    // A missing template weighs 0 but keeps its slot, so the chosen index still matches _rocks.
    for (const Ref<Rock>& r : _rocks) weights.push_back(r.exists() ? r->Chance : 0.0f);
    // Drawn before the empty check, so each call takes exactly one random value.
    const float u = random::value();
    if (_rocks.empty()) return nullptr;
    return _rocks[chooseByChance(weights, u)].get();
}

void EnviormentManager::GenerateRocksByChance(const std::vector<Ref<Rock>>& _rocks) {
    if (RocksCount <= 0) return;
    Scene& scene = gameObject().scene();
    const Vec3 e = halfCell();
    Transform* holder = Holder ? &Holder->transform() : nullptr;
    for (std::int32_t attempt = 0; attempt < RocksCount; ++attempt) {
        Rock* t = ChooseRockByChance(_rocks);
        if (!t) continue;
        IsSnapped = false;
        const auto anchor = anchors_.find(Cell_Status, t->cols, t->rows);
        if (anchor) {
            for (int dy = 0; dy < t->rows; ++dy)
                for (int dx = 0; dx < t->cols; ++dx)
                    SetCellStatus(anchor->x + dx, anchor->y + dy, false);
            IsSnapped = true;
        }
        if (!IsSnapped) continue;
        IsSnapped = false;
        const Vec3 at = cellCenter(anchor->x, anchor->y) +
                        Vec3(e.x * float(t->cols - 1), e.y * float(t->rows - 1), 0.0f);
        GameObject& copy = scene.instantiate(t->gameObject(), at, t->transform().rotation());
        copy.setLayer(GameLayer::kBreakable);
        copy.transform().setParent(holder, true);
        InstantiatedRocks.push_back(copy.getComponent<Rock>());
    }
}

// FillHoles repeats until no cell is free, so it depends on progress being possible. A 1 by 1
// block fits any free cell, and a positive weight lets it be drawn; larger templates alone could
// leave single cells open and the loop would not end.
bool EnviormentManager::canFillHoles() const {
    if (RocksCount <= 0) return false;
    for (const Ref<Rock>& r : AdditionalRocks)
        if (r.exists() && r->cols == 1 && r->rows == 1 && r->Chance > 0.0f) return true;
    return false;
}

void EnviormentManager::FillHoles() {
    if (Cell_Status.freeCount() == 0) return;
    if (!canFillHoles()) {
        log::error(
            "the wall cannot close its last {} cells: it needs a 1 by 1 fill template with weight "
            "and a positive number of attempts",
            Cell_Status.freeCount());
        return;
    }
    while (Cell_Status.freeCount() > 0) GenerateRocksByChance(AdditionalRocks);
}

void EnviormentManager::Scale() {
    for (const Ref<Rock>& r : InstantiatedRocks) {
        Rock* rock = r.get();
        // Blocks of a charge keep their template depth. Only z changes for the others, so their
        // footprint in the grid stays the same.
        if (!rock || rock->isDynmatieRock) continue;
        Vec3 s = rock->transform().localScale();
        s.z += random::range(kDepthGainMin, kDepthGainMax);
        rock->transform().setLocalScale(s);
    }
}

void EnviormentManager::SetDifficulties(const std::vector<std::int32_t>& diff_count) {
    std::vector<Rock*> sorted;
    sorted.reserve(InstantiatedRocks.size());
    for (const Ref<Rock>& r : InstantiatedRocks)
        if (Rock* rock = r.get()) sorted.push_back(rock);
    // Heights are read once and indices are sorted in place of the blocks: order[i] is the
    // position in sorted of the i-th lowest block. Blocks of equal height keep their placement
    // order.
    std::vector<float> heights(sorted.size());
    std::vector<std::size_t> order(sorted.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        heights[i] = sorted[i]->transform().position().y;
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return heights[a] < heights[b]; });
    // difficultyBands leaves these positions out, so a non-zero one is reported here.
    for (std::size_t k = kDifficultyCount; k < diff_count.size(); ++k)
        if (diff_count[k] != 0)
            log::error("hardness percentage {} at position {} names no difficulty; ignored",
                       diff_count[k], k);
    for (const DifficultyBand& band : difficultyBands(order.size(), diff_count)) {
        log::info("index {}", band.index);
        const Difficulty d = kIndexDifficulty[std::size_t(band.index)];
        const std::shared_ptr<Material> mat = materialOf(d);
        for (std::size_t i = band.first; i < band.end; ++i) {
            Rock& rock = *sorted[order[i]];
            rock.SetDifficulty(d);
            rock.SetMaterial(mat);
            // The main block of a charge has its fragments switched off and takes no random draw;
            // of the others, about half show theirs.
            if (rock.gameObject().compareTag(kDynamiteTag)) {
                rock.SetFragmentsActiveStatus(false);
            } else {
                rock.SetFragmentsActiveStatus(random::value() > 0.5f);
                rock.SetFragmentsMaterial(mat);
            }
            if (!isLoading) {
                rock.SetID();
                rock.SaveVariables();
            }
        }
    }
    // Charges are saved after the loop, because their records hold the block ids that SetID
    // assigns in it.
    for (const Ref<Dynamite>& charge : InstantiatedDynamites)
        if (Dynamite* d = charge.get()) d->SaveVariables();
}

void EnviormentManager::GenerateDynamite() {
    if (DynamiteCount <= 0) return;
    if (InitDynamites.empty()) {
        log::error("the wall has charges to place but no charge layouts");
        return;
    }
    Scene& scene = gameObject().scene();
    Transform* holder = Holder ? &Holder->transform() : nullptr;
    for (std::int32_t attempt = 0; attempt < DynamiteCount; ++attempt) {
        Dynamite* sample =
            InitDynamites[std::size_t(random::range(0, int(InitDynamites.size())))].get();
        const std::vector<CellKey> candidates = shuffledFreeCells(Cell_Status, Random::global());
        if (!sample) continue;
        const std::vector<CellKey> covered = coveredCells(sample->DCell_status);
        for (const CellKey& at : candidates) {
            if (!layoutFits(Cell_Status, at, covered)) continue;
            for (const CellKey& c : covered) SetCellStatus(at.x + c.x, at.y + c.y, false);
            const Vec3 p = cellCenter(at.x, at.y) + sample->GetOffset();
            GameObject& copy =
                scene.instantiate(sample->gameObject(), p, sample->transform().rotation());
            Dynamite* charge = copy.getComponent<Dynamite>();
            charge->InitiateDynamite();
            copy.transform().setPosition(p);
            copy.setLayer(GameLayer::kBreakable);
            copy.transform().setParent(holder, true);
            InstantiatedDynamites.push_back(charge);
            InstantiatedRocks.push_back(charge->DynamiteRock);
            for (const Ref<Rock>& r : charge->Rocks) {
                InstantiatedRocks.push_back(r);
                if (Rock* rock = r.get()) rock->isDynmatieRock = true;
            }
            break;
        }
    }
}

void EnviormentManager::SetRockHolderStatus() {
    if (GameObject* h = Holder.get()) h->setActive(!h->activeSelf());
}

void EnviormentManager::BlowDynamite(Dynamite& dynamite) {
    startRoutine(BlowRocks(dynamite.Rocks, dynamite.id));
}

// The list and the id are taken by value because the routine lives across several frames, and
// references into the charge would dangle if it were destroyed meanwhile.
Routine EnviormentManager::BlowRocks(std::vector<Ref<Rock>> _rocks, std::string _id) {
    co_await wait::seconds(0.1);
    const std::size_t n = _rocks.size();
    // With n = 5, c runs through 0, 2 and 4, and the last step has a single block.
    for (std::size_t c = 0; c < n; c += 2) {
        co_await wait::endOfFrame();
        {
            // Both blocks of a step leave the file in one write.
            SaveEvent step;
            // Each reference is resolved again at its own step, since a block can disappear while
            // the routine waits.
            if (Rock* a = _rocks[c].get()) removeBlastedRock(*a);
            if (c + 1 < n)
                if (Rock* b = _rocks[c + 1].get()) removeBlastedRock(*b);
        }
        co_await wait::nextFrame();
    }
    // Up to here the blocks are only switched off. A loaded charge sits on its main block's
    // object, so destroying that block destroys the charge too.
    for (const Ref<Rock>& r : _rocks)
        if (Rock* rock = r.get()) rock->gameObject().scene().destroy(rock->gameObject());
    // The charge's record goes after those of its blocks. If play stops in between, LoadSavedRocks
    // passes over the record once the main block can no longer be found.
    if (SaveManager::Instance) SaveManager::Instance->DeleteData(_id);
    co_await wait::nextFrame();
}

void EnviormentManager::removeBlastedRock(Rock& rock) {
    if (const GameObject* effect = HitEffect.get()) {
        GameObject& burst = gameObject().scene().instantiate(*effect, rock.transform().position(),
                                                             Quat(1, 0, 0, 0));
        tintBurst(burst, rock.gameObject());
    }
    if (SaveManager::Instance) SaveManager::Instance->DeleteData(rock._id);
    rock.gameObject().setActive(false);
}

void EnviormentManager::SaveVariables() {
    // An empty value list is enough, since awake only asks whether the record exists.
    if (SaveManager::Instance) SaveManager::Instance->AddToSavedData(SaveData(id, {}));
}

// Blocks are rebuilt before charges, because a charge looks up its blocks by id in
// InstantiatedRocks.
void EnviormentManager::LoadSavedRocks() {
    log::info("Loading Rocks");
    SaveManager* store = SaveManager::Instance;
    if (!store) return;
    Scene& scene = gameObject().scene();
    Transform* holder = Holder ? &Holder->transform() : nullptr;
    // Template types must differ: a record is loaded once for every template whose type equals its
    // first value.
    for (const Ref<Rock>& tRef : Rocks) {
        Rock* t = tRef.get();
        if (!t) continue;
        const std::string kind = t->GetStrType();
        for (const SaveData& record : store->GetAllSavedData()) {
            const SaveValue* first = record.value(0);
            if (!first || !first->textEquals(kind)) continue;
            const auto values = parseRockRecord(record);
            if (!values) {
                log::warn("block record {} does not parse or has no known difficulty; skipped",
                          record.GetID());
                continue;
            }
            // The copy keeps the template's local rotation under the holder.
            GameObject& copy = scene.instantiate(t->gameObject(), holder);
            Rock* rock = copy.getComponent<Rock>();
            rock->Load(record.GetID(), *values);
            InstantiatedRocks.push_back(rock);
        }
    }
    for (const SaveData& record : store->GetDataByStrType(Dynamite::str_type)) {
        // Value 2 is the main block's id, in the order Dynamite::SaveVariables writes. Without
        // that block there is no object to carry the charge, so the record is passed over.
        const SaveValue* mainId = record.value(2);
        Rock* main = mainId ? GetRockByID(mainId->text()) : nullptr;
        if (!main) continue;
        main->gameObject().setTag(kDynamiteTag);
        Dynamite& charge = main->gameObject().addComponent<Dynamite>();
        charge.is_recreated = true;
        if (!charge.LoadVariables(record)) {
            log::warn("charge record {} does not parse; skipped", record.GetID());
            // Takes back the component and the tag, so the block stays in the wall as an ordinary
            // one.
            main->gameObject().scene().destroy(charge);
            main->gameObject().setTag("Untagged");
        }
    }
}

Rock* EnviormentManager::GetRockByID(const std::string& _id) const {
    // References to destroyed blocks can remain in the list, so each is checked before its id is
    // read.
    for (const Ref<Rock>& r : InstantiatedRocks)
        if (Rock* rock = r.get(); rock && rock->_id == _id) return rock;
    return nullptr;
}

std::shared_ptr<Material> EnviormentManager::materialOf(Difficulty d) const {
    // Uses find because operator[] would insert a missing entry and cannot be called in a const
    // method. A difficulty without an entry gives null.
    auto it = Difficulty_Material.find(d);
    return it == Difficulty_Material.end() ? nullptr : it->second;
}

}  // namespace rf
