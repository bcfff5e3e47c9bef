/*
 * Gives one gem its glow, price and save record. awake fixes the bounds and schedules the glow's
 * pulse. Saving writes kind text, position and kind number, and loading reads them back from the
 * same positions. Loading moves the gem without computing the bounds again.
 */
#include "gems/gem.h"

#include "gems/gems_controller.h"
#include "persistence/object_numbers.h"
#include "persistence/save_manager.h"
#include "persistence/string_extension.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tweens.h"

namespace rf {

void Gem::awake() {
    str_type = gemKindText(type);
    bounds = rendererBox(gameObject()).value_or(WorldBox{transform().position(), Vec3(0.0f)});
    Transform& t = transform();
    // The first child is taken as the glow; a gem without children has none, and both the pulse
    // and the dimming then do nothing.
    blur = t.childCount() > 0 ? &t.child(0).gameObject() : nullptr;
    // Gems start their pulse at one of two moments, so that a wall of them does not breathe in
    // step.
    const float delay = float(random::range(0, 2));
    tween::sequence().appendInterval(delay).setTarget(*this).onComplete([this] {
        if (GameObject* glow = blur.get()) {
            Transform& g = glow->transform();
            tween::scale(g, g.localScale() + Vec3(0.2f), 0.8f).setLoops(-1, LoopType::Yoyo);
        }
    });
}

std::int32_t Gem::GetPrice() const {
    const auto& table = GemsController::Type_Price;
    // The controller's table comes first; a kind it lacks, as while the table is empty, falls back
    // to the fixed price.
    const auto it = table.find(type);
    return it != table.end() ? it->second : gemPrice(type);
}

void Gem::SetID() {
    id = std::to_string(ObjectNumbers::game().next());
}

void Gem::DecreaseBlurSize() {
    GameObject* glow = blur.get();
    if (!glow) return;
    if (SpriteRenderer* sprite = glow->getComponent<SpriteRenderer>()) sprite->color.a = 0.1f;
}

void Gem::SaveVariables() {
    if (!SaveManager::Instance) return;
    SaveManager::Instance->AddToSavedData(
        SaveData(id, {str_type, transform().position(), gemNumber(type)}));
}

bool Gem::LoadVariables(const SaveData& saved_data) {
    const SaveValue* kindText = saved_data.value(0);
    const SaveValue* position = saved_data.value(1);
    // Everything that can reject the record is checked before the first member is set, so a
    // refused record changes nothing.
    if (!kindText || !position) return false;
    const auto where = StringExtension::TryToVector3(position->text());
    if (!where) return false;
    id = saved_data.GetID();
    str_type = kindText->text();
    transform().setPosition(*where);
    if (const SaveValue* kind = saved_data.value(2)) {
        // The value at position 2 decides the type; the text at position 0 only fills str_type.
        if (const auto parsed = parseGemType(kind->text()))
            type = *parsed;
        else
            log::warn("gem {}: kind '{}' is no gem kind; it stays {}", id, kind->text(),
                      gemTypeName(type));
    }
    return true;
}

}  // namespace rf
