#pragma once
// What each tool model template says about itself. Nothing reads these in play; they document
// the model's place among the upgrades.
#include <cstdint>

#include "platform/core/behaviour.h"

namespace rf {

class Tool : public ComponentImpl<Tool, Behaviour> {
public:
    float Power = 1.0f;
    std::int32_t UpgradeLevel = 0;
};

}  // namespace rf
