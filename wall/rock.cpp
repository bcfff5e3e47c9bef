#include "wall/rock.h"

#include <algorithm>
#include <limits>

#include "persistence/save_manager.h"
#include "persistence/string_extension.h"
#include "persistence/value_parse.h"
#include "platform/core/color.h"
#include "platform/core/scene.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/tweens.h"
#include "sounds/game_sounds.h"
#include "wall/dynamite.h"
#include "wall/enviorment_manager.h"

namespace rf {

// Values are read by position: kind, position, scale, hit points, fragments flag. Further values
// are ignored, and nothing is returned unless all of them pass, so a caller never sees a
// half-filled record.
std::optional<RockRecord> parseRockRecord(const SaveData& data) {
    const auto& v = data.GetData();
    if (v.size() < 5) return std::nullopt;
    const auto position = StringExtension::TryToVector3(v[1].text());
    const auto scale = StringExtension::TryToVector3(v[2].text());
    const auto hp = parseInt(v[3].text());
    const auto fragments = parseBool(v[4].text());
    if (!position || !scale || !hp || !fragments) return std::nullopt;
    const auto difficulty = difficultyFromHitPoints(*hp);
    if (!difficulty) return std::nullopt;
    return RockRecord{v[0].text(), *position, *scale, *difficulty, *fragments};
}

std::optional<float> destructionBrightness(int destructionLevel) {
    switch (destructionLevel) {
        case 1:
            return 0.75f;
        case 2:
            return 0.7f;
        case 3:
            return 0.65f;
        case 4:
            return 0.6f;
        case 5:
            return 0.55f;
        default:
            return std::nullopt;
    }
}

// Walks the children backwards, so when several are active the one latest in the order wins. It
// tests each child's own flag, not whether its parents are active.
GameObject* lastActiveChild(const GameObject& object) {
    const auto& children = object.transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->gameObject().activeSelf()) return &(*it)->gameObject();
    return nullptr;
}

void Rock::awake() {
    SetID();
    str_type = GetStrType();
    collectVersions();
}

void Rock::visitRefs(RefVisitor& v) {
    v(DestroyedVersions);
    v(Fragments);
}

// Skipping holders keeps a version's index equal to its destruction level, which
// ChangeDestructionLevel relies on. Fragments gets an entry only for versions that have a child,
// so its indices need not match those of DestroyedVersions.
void Rock::collectVersions() {
    DestroyedVersions.clear();
    Fragments.clear();
    for (Transform* child : transform().children()) {
        GameObject& version = child->gameObject();
        if (version.compareTag(kHolderTag)) continue;
        DestroyedVersions.push_back(&version);
        if (version.transform().childCount() > 0)
            Fragments.push_back(&version.transform().child(0).gameObject());
    }
}

void Rock::TakeDamage(std::int32_t damage) {
    // Hit points are kept in 64 bits for the subtraction, so no tool strength can wrap them.
    const std::int64_t left = std::int64_t(current_hp) - std::int64_t(damage);
    current_hp = std::int32_t(std::clamp<std::int64_t>(
        left, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    // Counts the whole steps lost so far. With HP 100 and subtract 20, a hit of 50 leaves 50 and
    // gives (100 - 50) / 20 = level 2. The lower bound of 1 prevents a division by zero.
    DestructionLvl = std::int32_t((std::int64_t(HP) - current_hp) / std::max(subtract, 1));
    const bool trigger = gameObject().compareTag(kDynamiteTag);
    if (current_hp >= 1) {
        ChangeDestructionLevel(DestructionLvl);
    } else if (!trigger) {
        // The record must go together with the block, or a wall rebuilt from the save would bring
        // the broken block back.
        if (SaveManager::Instance) SaveManager::Instance->DeleteData(_id);
        gameObject().scene().destroy(gameObject());
        sounds::playSound(sounds::GameSound::BlockBreak);
    }
    if (trigger) blowCharge();
    punchAndFlash();
}

void Rock::blowCharge() {
    // A rebuilt charge sits on its main block; a generated one is the block's parent layout.
    if (Dynamite* charge = gameObject().getComponentInParent<Dynamite>()) charge->Blow();
}

// Runs after the version change in TakeDamage, so the flash starts from the darkened colour. At
// level 2 the brightness goes from 0.7 to 0.75 and, through the second yoyo loop, back to 0.7.
void Rock::punchAndFlash() {
    tween::punchScale(transform(), Vec3(0.0f, 0.0f, -0.05f), 0.2f, 10, 1.0f);
    GameObject* shown = lastActiveChild(gameObject());
    if (!shown) return;
    MeshRenderer* renderer = shown->getComponent<MeshRenderer>();
    if (!renderer) return;
    float h = 0, s = 0, v = 0;
    const Color start = renderer->material().color;
    rgbToHsv(start, h, s, v);
    Ref<MeshRenderer> target = renderer;
    auto current = std::make_shared<float>(v);
    tween::value<float>([current] { return *current; },
                        [current, target, h, s, alpha = start.a](float value) {
                            *current = value;
                            // The tween holds a Ref and looks the renderer up on each step,
                            // because the block can be gone before the flash ends.
                            if (MeshRenderer* r = target.get()) {
                                Color c = hsvToRgb(h, s, value, true);
                                c.a = alpha;
                                r->setColor(c);
                            }
                        },
                        v + 0.05f, 0.08f)
        .setLoops(2, LoopType::Yoyo)
        .setTarget(*renderer);
}

void Rock::SetDifficulty(Difficulty dest_type) {
    HP = hitPoints(dest_type);
    current_hp = HP;
    Dif_Type = dest_type;
    subtract = destructionStep(dest_type);
}

// Hides every version before showing one, so at most one is visible. The new version has to be
// active before ChangeHueValue runs, since that recolours the last active child. A level outside
// the list leaves all versions hidden.
void Rock::ChangeDestructionLevel(std::int32_t level) {
    for (const Ref<GameObject>& version : DestroyedVersions)
        if (GameObject* o = version.get()) o->setActive(false);
    if (level >= 0 && std::size_t(level) < DestroyedVersions.size()) {
        if (GameObject* o = DestroyedVersions[std::size_t(level)].get()) o->setActive(true);
        ChangeHueValue(level);
    }
}

// Replaces only the brightness; hue, saturation and alpha carry over, so the block keeps the tint
// of its difficulty material.
void Rock::ChangeHueValue(std::int32_t index_of_dest) {
    GameObject* shown = lastActiveChild(gameObject());
    if (!shown) return;
    MeshRenderer* renderer = shown->getComponent<MeshRenderer>();
    if (!renderer) return;
    Material& own = renderer->material();
    float h = 0, s = 0, v = 0;
    rgbToHsv(own.color, h, s, v);
    const auto value = destructionBrightness(index_of_dest);
    if (!value) return;
    Color c = hsvToRgb(h, s, *value, true);
    c.a = own.color.a;
    own.color = c;
}

// Reaches direct children only. Fragments objects sit one level deeper and need
// SetFragmentsMaterial.
void Rock::SetMaterial(const std::shared_ptr<Material>& mat) {
    for (Transform* child : transform().children())
        if (MeshRenderer* r = child->gameObject().getComponent<MeshRenderer>())
            r->setSharedMaterial(mat);
}

void Rock::SetFragmentsMaterial(const std::shared_ptr<Material>& material) {
    for (const Ref<GameObject>& fragments : Fragments)
        if (GameObject* o = fragments.get())
            if (MeshRenderer* r = o->getComponent<MeshRenderer>()) r->setSharedMaterial(material);
}

// The flag changes only if at least one fragments object still exists, so a block without
// fragments is not recorded as having them.
void Rock::SetFragmentsActiveStatus(bool status) {
    bool any = false;
    for (const Ref<GameObject>& fragments : Fragments) {
        if (GameObject* o = fragments.get()) {
            o->setActive(status);
            any = true;
        }
    }
    if (any) contains_fragments = status;
}

void Rock::SetID() {
    _id = std::to_string(objectNumber());
}

// Width comes before height: a block 2 cells wide and 3 high is "rock_2_3".
const std::string& Rock::GetStrType() {
    str_type = "rock_" + std::to_string(cols) + "_" + std::to_string(rows);
    return str_type;
}

// Stores the base hit points of the difficulty, not HP, because parseRockRecord maps that number
// back to a difficulty and a value raised by the level would not match. Damage taken so far is not
// stored, so a reloaded block is whole again.
void Rock::SaveVariables() {
    if (!SaveManager::Instance) return;
    SaveManager::Instance->AddToSavedData(
        SaveData(_id, {SaveValue(GetStrType()), SaveValue(transform().position()),
                       SaveValue(transform().localScale()), SaveValue(hitPoints(Dif_Type)),
                       SaveValue(contains_fragments)}));
}

bool Rock::LoadVariables(const SaveData& data) {
    const auto record = parseRockRecord(data);
    if (!record) return false;
    Load(data.GetID(), *record);
    return true;
}

// Takes over the record's id in place of the one given on creation, so that later saves and the
// deletion in TakeDamage address the same record.
void Rock::Load(const std::string& id, const RockRecord& record) {
    _id = id;
    transform().setPosition(record.position);
    transform().setLocalScale(record.scale);
    SetDifficulty(record.difficulty);
    SetFragmentsActiveStatus(record.containsFragments);
    if (EnviormentManager* wall = EnviormentManager::instance) {
        const std::shared_ptr<Material> mat = wall->materialOf(record.difficulty);
        SetMaterial(mat);
        SetFragmentsMaterial(mat);
    }
}

}  // namespace rf
