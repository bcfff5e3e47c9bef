#pragma once
// A charge going off, for what gives it its weight on the screen (the flash and the camera's
// shake) and in the ears (the blast's sound). The HUD's blast moment implements it; the charge
// finds it in its scene and tells nobody when the scene has none.
#include "platform/core/math.h"
#include "platform/core/scene.h"

namespace rf {

class IBlastWatcher {
public:
    virtual ~IBlastWatcher() = default;
    // `where` is the charge's main block, in the world.
    virtual void OnBlast(const Vec3& where) = 0;
};

inline IBlastWatcher* findBlastWatcher(const Scene& scene) {
    return scene.findComponent<IBlastWatcher>(true);
}

}  // namespace rf
