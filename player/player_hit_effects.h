#pragma once
// The effects of one impact on a rock: a dust cloud coloured like the rock and the sparkles of
// its hardness where the tool meets the rock, and a burst of fragments in the rock's material at
// the rock.
// Kept apart from the physics code, since the renderer brings its own box type.
#include "platform/core/game_object.h"
#include "platform/physics/raycast_hit.h"

namespace rf {

struct ImpactEffects {
    const GameObject* smoke = nullptr;
    const GameObject* sparkles = nullptr;  // none for a rock that needs no hit
    const GameObject* fragments = nullptr;
    int fragmentCount = 0;
};

// Where the dust and sparkles of an impact show: on the struck face, just in front of it, so they
// read as coming off the rock instead of covering the climber (who hangs between that face and
// the camera). A cast that started inside the rock has no face; then they show above the
// character's feet as before.
Vec3 impactFlashPoint(const RaycastHit& hit, const Vec3& characterPosition);

void spawnImpactEffects(Scene& scene, const ImpactEffects& effects, const Vec3& flashPoint,
                        const GameObject& rock);

}  // namespace rf
