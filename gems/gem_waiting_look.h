#pragma once
// How a gem looks follows whether the rules let it go (GemsController::IsGemCollectable), never
// what is drawn around it. Held, it is drawn set back inside the rocks around it, and set back
// again whenever one of them goes; it has no glow (behind the face it could not be seen, and a
// camera-facing sprite as wide as the glow cannot stay behind a thin face without showing through
// it as a halo) and, where it shows in a hole or past a face, a dimmer colour, since a gem the
// rock still holds can stand in the open beside a rock that covers its edge; wholly inside its
// holder rock it is not drawn at all. Free, it glows in its own colour and turns slowly; while the
// tray has no room it bobs toward the tray, which shows why it waits. A free gem is asked at every
// physics step, before the player's, whether it is still free, and stands at its place for that
// question; the bob is drawn between the steps. Only the look: once the gem is picked up the tray
// moves it, and this lets go.
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/color.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rf {

class Collider;
class Gem;
class IGemTray;

class GemWaitingLook : public ComponentImpl<GemWaitingLook, Behaviour> {
public:
    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;

    // Drawn free: glowing in its own colour, as a gem the rules let go.
    bool drawnFree() const { return free_; }
    // Where the rules place the gem: where it stands at each physics step, whatever its bob.
    Vec3 place() const;

private:
    bool stillInTheWall(const Gem& gem) const;
    // Sets the drawn gem back so that no tip shows through the faces of the rocks around it,
    // and shows its glow only when no rock covers it.
    void insetIntoRocks();
    // One of the rocks the last inset was made for has broken, been blown or been hidden.
    bool coverChanged() const;
    void showGlow(bool shown);
    void showMesh(bool shown);
    void showHeld(bool held);
    void beginFree();
    void endFree();
    // Drawn as it is once picked up: at its place, glowing, in its own colour.
    void letGo();
    // The free gem's wider, softer glow, or the glow it had before.
    void setGlow(bool wide);

    // The scene's tray, which outlives the gems of its level.
    const IGemTray* tray_ = nullptr;
    bool free_ = false;
    bool dimmed_ = false;
    Color colour_{1.0f, 1.0f, 1.0f, 1.0f};
    float sinceCheck_ = 0.0f;
    float clock_ = 0.0f;
    Vec3 rest_{0.0f};
    Quat restRotation_{1, 0, 0, 0};
    float glowAlpha_ = 1.0f;
    Vec2 glowSize_{1.0f};
    std::vector<Ref<Collider>> covering_;  // the rocks its drawing was set back into
    std::vector<Ref<Collider>> held_;      // the rocks the rules' box about it overlaps
};

}  // namespace rf
