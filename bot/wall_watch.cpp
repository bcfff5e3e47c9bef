#include "bot/wall_watch.h"

namespace rf::bot {

void WallWatch::update(const BotView& view, double dt) {
    if (!view.inLevel) return;
    if (view.levelId != levelId_) {
        levelId_ = view.levelId;
        wasClimbing_ = false;
        offStretch_ = 0;
        current_ = {};
    }
    // Once NEXT is pressed the miner rises out of the level, far off the face and controllable
    // again if a jump onto the wall was under way: that is the leap, not hanging.
    if (view.levelChangeStarted) {
        wasClimbing_ = false;
        offStretch_ = 0;
        return;
    }
    const bool onWall = !view.onGround && !view.movingDown;
    const bool climbing = onWall && view.controllable;
    // Only the jump onto the wall takes the control on the wall; the descent and the level's
    // jump out do not pass here.
    if (wasClimbing_ && onWall && !view.controllable) ++current_.rejumps;
    if (climbing && view.position.z < view.wallFaceZ - kOffFace) {
        offStretch_ += dt;
        if (offStretch_ > kHangSeconds)
            current_.offFaceSeconds += offStretch_ - dt > kHangSeconds ? dt : offStretch_;
    } else {
        offStretch_ = 0;
    }
    wasClimbing_ = climbing;
}

}  // namespace rf::bot
