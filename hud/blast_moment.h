#pragma once
// The weight of a blast on the screen: a warm flash over the world that fades out at once, and a
// short shake of the camera that eases out. The shake stays off while the player's settings ask
// for reduced motion; the flash is brief and soft, and shows either way.
#include "links/blast_link.h"
#include "platform/core/behaviour.h"
#include "platform/ui/ui_widgets.h"

namespace rf {

class BlastMoment : public ComponentImpl<BlastMoment, Behaviour>, public IBlastWatcher {
public:
    // A full-screen image over the world, under the HUD; shown only while it flashes.
    Ref<UiImage> Flash;
    float FlashAlpha = 0.55f;
    float FlashSeconds = 0.3f;
    float ShakeUnits = 0.35f;  // the lens's largest move, at the blast
    float ShakeSeconds = 0.5f;

    void start() override;
    void update() override;
    void visitRefs(RefVisitor& v) override;
    void OnBlast(const Vec3& where) override;

    bool flashing() const { return flashFor_ >= 0.0f; }
    // Blasts in this scene so far: the frame benchmark finds a blast's frames by it.
    int blasts() const { return blasts_; }

private:
    float flashFor_ = -1.0f;
    int blasts_ = 0;
};

}  // namespace rf
