// The player's search in front on the wall, the swing's rhythm and the impacts.
#include "gems/gems_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/tween/tweens.h"
#include "player/hit_bands.h"
#include "player/player.h"
#include "player/player_hit_effects.h"
#include "player/player_physics.h"
#include "player/player_tool.h"
#include "sounds/game_sounds.h"
#include "wall/rock.h"

namespace rf {

// The new hits replace the old list whole; without a CastPos the box starts at the character's own
// position.
void Player::castRocks() {
    const Vec3 from = CastPos ? CastPos->position() : transform().position();
    TargetedRocks = boxCastAllHits(gameObject().scene(), from, box_cast_scale,
                                   transform().forward(), BreakableLayer);
}

// The rock list is refreshed before the choice to swing, so hitDelay_timer, isWorking and is_idle
// follow the rocks found in this same call. Gems are picked up whether he moves or stands.
void Player::CheckForBreakableRocks() {
    castRocks();
    const Vec3 gemFrom = Gem_castPos ? Gem_castPos->position() : transform().position();
    // With multipl at 10 the half extent is 4, so the gem box is 8 units across.
    const auto gems = boxCastAllHits(gameObject().scene(), gemFrom, Vec3(multipl * 0.4f),
                                     transform().forward(), GemLayer);
    const GemsController* controller = GemsController::instance.get();
    for (const RaycastHit& hit : gems) {
        GameObject* object = hitObject(hit);
        Gem* gem = object ? object->getComponent<Gem>() : nullptr;
        if (!gem || !controller || !controller->IsGemCollectable(*gem)) continue;
        // Stopped even when the tray is full: the gem stays put, still collectable.
        tween::killAll(object->transform());
        if (gem->isCollectable) AddGem(*gem);
    }
    // Moving or having no rock in front refills the timer, so each stop begins with the full
    // delay: at 0.5 and steps of 0.02 s, about 25 calls pass before the swing starts.
    if (TargetedRocks.empty() || isMoving) {
        setBool("is_idle", true);
        TargetedRocks.clear();
        isWorking = false;
        hitDelay_timer = hitDelay;
    } else if (hitDelay_timer > 0) {
        hitDelay_timer -= Time::deltaTime();
    } else {
        setBool("is_idle", false);
        isWorking = true;
    }
}

void Player::OnPlayerHit(PlayerHitHandler&, const PlayerHitEventArgs&) {
    // CheckForBreakableRocks empties the list while he moves, so an impact that lands then needs
    // its own cast.
    if (isMoving) castRocks();
    Scene& scene = gameObject().scene();
    const std::int32_t damage = gameToolStrength(Strength);
    int hardest = 0;
    for (std::size_t i = 0; i < TargetedRocks.size(); ++i) {
        GameObject* object = hitObject(TargetedRocks[i]);
        Rock* rock = object ? object->getComponentInParent<Rock>() : nullptr;
        // A rock the cast found may have been broken since, by an earlier impact or a blast.
        if (!rock || rock->gameObject().isDestroyPending()) continue;
        // Taken before TakeDamage, so the bands see the hits still needed: HP 3 against damage 2
        // gives 1.5, where integer division would give 1.
        const float ratio = float(rock->HP) / float(damage);
        const GameObject* sparkles = bandLookup(div_particle, ratio).get();
        ImpactEffects effects;
        effects.smoke = SmokeParticle.get();
        effects.sparkles = ratio > 0 ? sparkles : nullptr;
        effects.fragments = HitEffect.get();
        effects.fragmentCount = bandLookup(div_fragCount, ratio);
        spawnImpactEffects(scene, effects,
                           impactFlashPoint(TargetedRocks[i], transform().position()),
                           rock->gameObject());
        // The added 1 keeps 0 free to mean that no rock was struck; several rocks in one impact
        // share one sound, the hardest one's.
        hardest = std::max(hardest, difficultyIndex(rock->GetDifficulty()) + 1);
        rock->TakeDamage(damage);
    }
    if (hardest > 0) sounds::playToolHit(hardest);
}

}  // namespace rf
