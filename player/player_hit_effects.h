#pragma once
// The effects of one impact on a rock: a dust cloud coloured like the rock and the sparkles of
// its hardness at the character, and a burst of fragments in the rock's material at the rock.
// Kept apart from the physics code, since the renderer brings its own box type.
#include "platform/core/game_object.h"

namespace rf {

struct ImpactEffects {
    const GameObject* smoke = nullptr;
    const GameObject* sparkles = nullptr;  // none for a rock that needs no hit
    const GameObject* fragments = nullptr;
    int fragmentCount = 0;
};

void spawnImpactEffects(Scene& scene, const ImpactEffects& effects, const Vec3& characterPosition,
                        const GameObject& rock);

}  // namespace rf
