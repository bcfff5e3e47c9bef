/*
 * Builds the run's figures from a single content snapshot taken up front, together with the frame
 * statistics passed in and the clock, memory and tool impact values read at the time of the call.
 */
#include "app/game_stats.h"

#include "content/game_content.h"
#include "platform/core/time.h"

namespace rf::app {

nlohmann::json gameStats(const FrameStats& stats) {
    const content::GameSnapshot s = content::snapshot();
    nlohmann::json j = {
        {"level", s.level},
        {"scene", s.scene},
        {"money", s.money},
        {"frames", stats.frames()},
        {"game_seconds", Time::time()},
        {"update_ms", stats.updateSummary()},
        {"draw_ms", stats.drawSummary()},
        {"frame_ms", stats.frameSummary()},
        {"peak_rss_mb", peakRssMb()},
        {"player",
         {{"x", s.playerPosition.x},
          {"y", s.playerPosition.y},
          {"z", s.playerPosition.z},
          {"on_ground", s.playerOnGround},
          {"collected_money", s.collectedMoney}}},
        {"tool_impacts", content::toolImpactTimes()},
        {"scene_scale", stats.sceneScaleSummary()},
    };
    // The key is left out when the summary is empty, so readers must treat pass_ms as optional.
    if (nlohmann::json passes = stats.passSummary(); !passes.empty()) j["pass_ms"] = passes;
    return j;
}

}  // namespace rf::app
