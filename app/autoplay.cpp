#include "app/autoplay.h"

#include <cstdio>
#include <string>

#include "economy/player_stats.h"
#include "gems/gems_controller.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "player/player.h"

namespace rf::app {

void AutoplaySession::beforeFrame() {
    bot_.beforeFrame(Engine::get().activeScene(), Time::time());
}

void AutoplaySession::afterFrame() {
    const Player* player = Player::instance.get();
    const PlayerStats* stats = PlayerStats::instance.get();
    const Scene* scene = Engine::get().activeScene();
    const bool inLevel = player && stats && scene && &player->gameObject().scene() == scene;
    watch_.update(bot_.lastView(), Time::deltaTime());
    rewards_.update(inLevel ? GemsController::instance.get() : nullptr,
                    inLevel ? stats->playerLevel : 0, Time::time());
    const std::size_t ended = clock_.finished().size();
    if (!clock_.update(inLevel ? player->instanceId() : 0, inLevel ? stats->playerLevel : 0,
                       Time::time()))
        return;
    if (clock_.finished().size() > ended) {
        const bot::LevelTime& done = clock_.finished().back();
        const bot::WallFaults& faults = faults_.emplace_back(watch_.current());
        std::printf(
            "bot: level %d took %.1f s of game time; jumps restarted on the wall: %d; "
            "seconds off the face: %.1f\n",
            done.level, done.seconds, faults.rejumps, faults.offFaceSeconds);
        if (const bot::LevelRewards* r = rewardsOf(done.level)) {
            std::string colours;
            for (int c : r->colours)
                colours += std::string(colours.empty() ? "" : ", ") + bot::gemColourName(c);
            std::printf(
                "bot: level %d: longest stretch without a gem freed or collected %.1f s (from "
                "%.1f s in); %d gems freed, %d collected; gem colours: %s\n",
                done.level, r->longestStretch, r->stretchStart, r->freed, r->collected,
                colours.c_str());
        }
    }
    std::printf("bot: level %d started at %.1f s\n", clock_.currentLevel(), clock_.currentStart());
    std::fflush(stdout);
    log::info("bot: level {} started at {:.1f} s", clock_.currentLevel(), clock_.currentStart());
}

bool AutoplaySession::goalReached() const {
    // With a goal of 3 this turns true when level 3 starts, not when it ends; without a goal it
    // stays false.
    return untilLevel_ && clock_.currentLevel() >= *untilLevel_;
}

const bot::LevelRewards* AutoplaySession::rewardsOf(int level) const {
    for (const bot::LevelRewards& r : rewards_.finished())
        if (r.level == level) return &r;
    return nullptr;
}

nlohmann::json AutoplaySession::levels() const {
    nlohmann::json out = nlohmann::json::array();
    for (std::size_t i = 0; i < clock_.finished().size(); ++i) {
        const bot::LevelTime& t = clock_.finished()[i];
        const bot::WallFaults& f = faults_[i];
        nlohmann::json level = {{"level", t.level},
                                {"seconds", t.seconds},
                                {"wall_rejumps", f.rejumps},
                                {"off_face_seconds", f.offFaceSeconds}};
        if (const bot::LevelRewards* r = rewardsOf(t.level)) {
            nlohmann::json colours = nlohmann::json::array();
            for (int c : r->colours) colours.push_back(bot::gemColourName(c));
            level["longest_without_reward"] = r->longestStretch;
            level["gem_colours"] = colours;
        }
        out.push_back(level);
    }
    return out;
}

}  // namespace rf::app
