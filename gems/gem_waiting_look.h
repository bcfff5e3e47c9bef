#pragma once
// How a freed gem looks while it waits for room on the tray: it stays where its block was, as
// the rules say, but bobs and turns slowly with a softer, wider glow, so that a wall of them
// reads as pickups waiting rather than as gems stuck in the air. Before that, while rocks cover
// it, it is drawn set back inside them, and set back again whenever one of them goes; and its
// glow is not drawn: behind the face it could not be seen, and a camera-facing sprite as wide as
// the glow cannot stay behind a thin face without showing through it as a halo; wholly inside
// its holder rock the gem itself is not drawn either. Only the look:
// once the gem is picked up the tray moves it, and this lets go.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rf {

class Collider;
class Gem;

class GemWaitingLook : public ComponentImpl<GemWaitingLook, Behaviour> {
public:
    void start() override;
    void update() override;

    bool waiting() const { return waiting_; }

private:
    bool stillInTheWall(const Gem& gem) const;
    // Sets the drawn gem back so that no tip shows through the faces of the rocks around it,
    // and shows its glow only when no rock covers it.
    void insetIntoRocks();
    // One of the rocks the last inset was made for has broken, been blown or been hidden.
    bool coverChanged() const;
    void showGlow(bool shown);
    void showMesh(bool shown);
    void beginWaiting();
    void endWaiting();
    // The waiting gem's wider, softer glow, or the glow it had before.
    void setGlow(bool wide);

    bool waiting_ = false;
    float sinceCheck_ = 0.0f;
    float clock_ = 0.0f;
    Vec3 rest_{0.0f};
    Quat restRotation_{1, 0, 0, 0};
    float glowAlpha_ = 1.0f;
    Vec2 glowSize_{1.0f};
    std::vector<Ref<Collider>> covering_;
};

}  // namespace rf
