/*
 * Keeps the first holder alive across scene loads; a later one destroys its own object and leaves
 * `instance` alone.
 */
#include "economy/scene_var_holder.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace rf {

void scene_var_holder::awake() {
    if (instance.exists() && instance.get() != this) {
        gameObject().scene().destroy(gameObject());
        return;
    }
    instance = this;
    Engine::get().dontDestroyOnLoad(gameObject());
}

}  // namespace rf
