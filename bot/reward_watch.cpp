#include "bot/reward_watch.h"

#include <algorithm>

#include "gems/gem.h"
#include "gems/gem_type.h"
#include "gems/gem_waiting_look.h"
#include "gems/gems_controller.h"

namespace rf::bot {

const char* gemColourName(int colour) {
    static const char* const names[] = {"red",   "green", "yellow", "purple",
                                        "white", "blue",  "pink"};
    return colour >= 0 && colour < 7 ? names[colour] : "?";
}

void RewardWatch::update(const GemsController* gems, int level, double time) {
    const std::uint64_t id = gems ? gems->instanceId() : 0;
    if (id != controllerId_) {
        if (running_) finish(time);
        controllerId_ = id;
        if (!gems) return;
        running_ = true;
        start_ = last_ = time;
        current_ = LevelRewards{};
        current_.level = level;
        freed_.clear();
        collected_.clear();
    }
    if (!running_ || !gems) return;
    if (level != current_.level) {
        finish(time);
        return;
    }
    const Transform* holder = gems->GemsHolder ? &gems->GemsHolder->transform() : nullptr;
    bool reward = false;
    for (const Ref<Gem>& ref : gems->InstantiatedGems) {
        const Gem* gem = ref.get();
        if (!gem) continue;
        current_.colours.insert((int(gem->type) - 1) / 3);
        const bool inWall = gem->isCollectable && gem->transform().parent() == holder;
        if (!inWall) {
            if (collected_.insert(gem).second) {
                ++current_.collected;
                reward = true;
            }
            continue;
        }
        const GemWaitingLook* look = gem->gameObject().getComponent<GemWaitingLook>();
        if (look && look->drawnFree() && freed_.insert(gem).second) {
            ++current_.freed;
            reward = true;
        }
    }
    if (!reward) return;
    if (time - last_ > current_.longestStretch) {
        current_.longestStretch = time - last_;
        current_.stretchStart = last_ - start_;
    }
    last_ = time;
}

void RewardWatch::finish(double time) {
    running_ = false;
    if (time - last_ > current_.longestStretch) {
        current_.longestStretch = time - last_;
        current_.stretchStart = last_ - start_;
    }
    finished_.push_back(current_);
}

}  // namespace rf::bot
