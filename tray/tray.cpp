#include "tray/tray.h"

#include <algorithm>

#include "gems/gem.h"
#include "gems/record_number.h"
#include "links/sell_pop_up_link.h"
#include "persistence/save_manager.h"
#include "persistence/string_extension.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tweens.h"
#include "sounds/game_sounds.h"

namespace rf {

namespace {

Vec3 localPositionOf(const Ref<Transform>& t) {
    const Transform* p = t.get();
    return p ? p->localPosition() : Vec3(0.0f);
}

}  // namespace

void Tray::visitRefs(RefVisitor& v) {
    v(center);
    v(bone_1);
    v(bone_2);
    v(max_sprite);
    v(s_rend);
    v(Upgrade_particle);
    v(MainCamera);
}

Vec3 Tray::gemTrayPosition() const {
    return center ? center->position() : transform().position();
}

void Tray::awake() {
    // Level 0 is set first, so a record without a level still leaves a valid capacity. The save
    // store must exist by now: without it nothing is read, and SaveVariables returns without
    // writing.
    Capacity = float(UpgrdLvl_Capacity.at(0));
    SaveData record;
    if (SaveManager::Instance && SaveManager::Instance->TryGetSavedDataByID(_id, record)) {
        log::info("Loading tray");
        if (!LoadVariables(record)) log::warn("tray record has no level; a new tray is used");
    } else {
        SaveVariables();
    }
}

void Tray::start() {
    MainCamera = Camera::main();
    currentRadius = radius;
}

void Tray::update() {
    GameObject* sign = max_sprite.get();
    const Camera* camera = MainCamera.get();
    if (!sign || !camera || !sign->activeInHierarchy()) return;
    const Vec3 away = sign->transform().position() - camera->transform().position();
    // A sign exactly at the camera gives a zero vector, which has no direction to look along.
    if (glm::dot(away, away) > 0.0f)
        sign->transform().setRotation(lookRotation(away, camera->transform().up()));
}

void Tray::StackGem(Gem& gem) {
    // Counted before the flight, so CanStackGem and the load check below already include gems
    // still in the air.
    collected_gem_count += 1.0f;
    Transform* c = center.get();
    const Vec3 centre = c ? c->localPosition() : Vec3(0.0f);
    const TrayPlacement placement = place(gem.GetBounds().size.y, centre);
    if (placement.raiseBones) {
        for (const Ref<Transform>* t : {&bone_1, &bone_2, &center})
            if (Transform* part = t->get())
                tween::moveLocalY(*part, part->localPosition().y + deltaHeight_bone, 0.5f);
    }
    Transform& g = gem.transform();
    // Parenting comes before the routine starts, because the routine measures its distance and
    // moves the gem in local positions.
    if (c) g.setParent(c, true);
    if (isLargeGem(gem.GetGemType())) tween::scale(g, g.localScale() * 0.7f, 0.2f);
    startRoutine(MoveToStackPos(&gem.gameObject(), placement.target));

    const float u = random::range(-1.0f, 1.0f);
    const float v = random::range(0.0f, 1.0f);
    if (ISellPopUps* popUps = findSellPopUps(gameObject().scene()))
        popUps->InstantiateSellPopUp(gem, g.position() + Vec3(u, v, -4.0f), 0.0f);
    CheckRopeOverweightMaterial();
}

// Flies the gem to its local target while turning it to a random rotation. Ten units at MoveSpeed
// 20 take 0.5 s; a speed of zero or less gives no flight time, and the gem is put straight on its
// place.
Routine Tray::MoveToStackPos(Ref<GameObject> obj, Vec3 targetLocPos) {
    if (!obj) co_return;
    const Quat randomRotation = random::rotation();
    const float distance = glm::length(targetLocPos - obj->transform().localPosition());
    const float flightTime = MoveSpeed > 0.0f ? distance / MoveSpeed : 0.0f;
    float elapsed = 0.0f;
    for (;;) {
        // The gem may be sold or destroyed while it flies: look it up again every frame.
        GameObject* gem = obj.get();
        if (!gem) co_return;
        Transform& t = gem->transform();
        if (!(elapsed < flightTime || t.localPosition() == targetLocPos)) break;
        t.setLocalRotation(slerp(t.localRotation(), randomRotation, Time::deltaTime() * 10.0f));
        if (glm::length(t.localPosition() - targetLocPos) < 0.1f) break;
        // The share applies to the gap left now, not to the original one, so the steps compound.
        // The first is 0, leaving only the curve offsets, which are read at elapsed seconds rather
        // than at the share.
        const float f = flightTime > 0.0f ? clamp01(elapsed / flightTime) : 1.0f;
        elapsed += Time::deltaTime();
        Vec3 p = t.localPosition() + (targetLocPos - t.localPosition()) * f;
        p += Vec3(0.0f, 4.0f * curve_y(elapsed), -4.0f * curve_z(elapsed));
        t.setLocalPosition(p);
        co_await wait::nextFrame();
    }
    if (GameObject* gem = obj.get()) {
        // The loop can end up to 0.1 away, or further when time runs out, so the exact pose is set
        // here.
        gem->transform().setLocalPosition(targetLocPos);
        gem->transform().setLocalRotation(randomRotation);
        // Small gems ring high, large ones low.
        const Gem* g = gem->getComponent<Gem>();
        // Size index 0 gives 1.25 and index 1 gives 1.05; an object without a Gem counts as index
        // 1.
        const int size = g ? gemSizeIndex(g->GetGemType()) : 1;
        sounds::playSound(sounds::GameSound::GemOnTray, 1.25f - 0.2f * float(size));
    }
    co_await wait::nextFrame();
}

// Only the numbers are reset: the tints and the sign keep their state until
// CheckRopeOverweightMaterial runs again.
void Tray::ResetTray() {
    collected_gem_count = 0.0f;
    currentHeight = 0.0f;
    currentRadius = radius;
}

void Tray::CheckRopeOverweightMaterial() {
    const float load = collected_gem_count / Capacity;
    if (MeshRenderer* renderer = s_rend.get()) {
        const Gradient* tints[2] = {&overweight_color_rope, &overweight_color};
        const std::size_t slots = std::min<std::size_t>(2, renderer->sharedMaterials().size());
        for (std::size_t slot = 0; slot < slots; ++slot) {
            // The tween outlives this call, so its callbacks hold a Ref and check it in case the
            // renderer is destroyed meanwhile.
            Ref<MeshRenderer> r = renderer;
            tween::color([r, slot] { return r ? r->materials()[slot]->color : Color::white(); },
                         [r, slot](Color c) {
                             if (r) r->materials()[slot]->color = c;
                         },
                         tints[slot]->evaluate(load), 0.1f)
                .setTarget(*renderer);
        }
    }
    if (GameObject* sign = max_sprite.get()) {
        const bool full = trayLooksFull(collected_gem_count, Capacity);
        // The sound plays only when the sign goes from hidden to shown, so this test must precede
        // setActive. At capacity 15 the 15th gem triggers it (14/15 is 0.93); at 91 the 90th does.
        if (full && !sign->activeSelf()) sounds::playSound(sounds::GameSound::TrayFull);
        sign->setActive(full);
    }
}

void Tray::Upgrade() {
    // At the last level nothing happens, not even a save, which keeps the lookup below inside the
    // table.
    if (upgrade_lvl >= kLastTrayLevel) return;
    ++upgrade_lvl;
    Capacity = float(UpgrdLvl_Capacity.at(upgrade_lvl));
    Vec3 b1 = localPositionOf(bone_1);
    Vec3 b2 = localPositionOf(bone_2);
    if (std::find(UpgrdModelLevels.begin(), UpgrdModelLevels.end(), upgrade_lvl) !=
        UpgrdModelLevels.end()) {
        // The bones move apart by delta_scale_x each, so reaching level 4 or 11 widens the model
        // by 0.3 at the default. These copies hold the end pose for the record.
        b1.x += delta_scale_x;
        b2.x -= delta_scale_x;
        if (Transform* t = bone_1.get())
            tween::moveLocalX(*t, b1.x, 0.25f).setEase(Ease::OutBack, 5.0f);
        if (Transform* t = bone_2.get())
            tween::moveLocalX(*t, b2.x, 0.25f).setEase(Ease::OutBack, 5.0f);
    }
    if (const GameObject* effect = Upgrade_particle.get()) {
        const Vec3 at = (center ? center->position() : transform().position()) + Vec3(0, 0.5f, 0);
        GameObject& copy = gameObject().scene().instantiate(*effect, at, Quat(1, 0, 0, 0));
        if (ParticleSystem* particles = copy.getComponent<ParticleSystem>()) particles->play();
    }
    // The record takes the pose the bones are widening to: saved mid-tween, a restart would
    // otherwise lose the wider model for good.
    save(b1, b2);
}

void Tray::SaveVariables() {
    save(localPositionOf(bone_1), localPositionOf(bone_2));
}

void Tray::save(const Vec3& bone1, const Vec3& bone2) {
    if (!SaveManager::Instance) return;
    // LoadVariables reads these values by position: level, first bone, second bone. Changing the
    // order would misread existing records.
    SaveManager::Instance->AddToSavedData(
        SaveData(_id, {upgrade_lvl, formatVec3(bone1, 5), formatVec3(bone2, 5)}));
}

bool Tray::LoadVariables(const SaveData& saved_data) {
    const SaveValue* level = saved_data.value(0);
    if (!level) return false;
    _id = saved_data.GetID();
    // Clamping to 0..kLastTrayLevel matters because the capacity lookup below uses at(), which
    // throws on a missing key.
    if (const auto n = parseRecordNumber(level->text(), 0, kLastTrayLevel)) {
        upgrade_lvl = n->value;
        if (n->clamped)
            log::warn("tray level {} is outside the table; using {}", level->text(), upgrade_lvl);
    } else {
        upgrade_lvl = 0;
        log::warn("tray level '{}' is no number; using 0", level->text());
    }
    Capacity = float(UpgrdLvl_Capacity.at(upgrade_lvl));
    const Ref<Transform>* bones[2] = {&bone_1, &bone_2};
    for (std::size_t k = 0; k < 2; ++k) {
        const SaveValue* text = saved_data.value(k + 1);
        const auto p = text ? StringExtension::TryToVector3(text->text()) : std::nullopt;
        // A short record and unreadable text end up here alike, and one bad bone does not stop the
        // other from being restored.
        if (!p) {
            log::warn("tray bone {} position '{}' is no vector; the model's own is kept", k + 1,
                      text ? text->text() : "");
            continue;
        }
        if (Transform* t = bones[k]->get()) t->setLocalPosition(*p);
    }
    return true;
}

}  // namespace rf
