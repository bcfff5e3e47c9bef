#pragma once
// The one object that survives scene loads; it tells a freshly loaded level scene whether a
// level change brought it there, so the player plays the landing.
#include "platform/core/behaviour.h"

namespace rf {

class scene_var_holder : public ComponentImpl<scene_var_holder, Behaviour> {
public:
    static inline Ref<scene_var_holder> instance;

    bool new_scene_loaded = false;

    void awake() override;
};

}  // namespace rf
