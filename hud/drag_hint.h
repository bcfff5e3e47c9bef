#pragma once
// The first-time hint: until the player's first drag, an animated hand sweeps left and right
// over "drag to move". Once a drag of the game (not of a button) has gone far enough, the hint
// goes for good: it is remembered in the settings file.
//
// It stands near the miner but never on him, nor on the HUD's widgets or the place markers:
// over his helmet where there is room, else beside him.
#include <functional>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_canvas.h"

namespace rf {

class DragHint : public ComponentImpl<DragHint, Behaviour> {
public:
    static constexpr const char* kHintName = "drag";

    Ref<GameObject> Hint;  // the hand and the caption, all inside its rectangle
    Ref<RectTransform> Hand;
    Ref<UiCanvas> Canvas;       // the one the hint is on
    float SweepWidth = 170;     // canvas units either side
    float SweepSeconds = 1.6f;  // one sweep there and back
    float DragPixels = 40;      // how far the finger must go to count as a drag
    float Gap = 40;             // canvas units between the hint and the miner
    // True while something else holds the screen (the level's end): the hint stands aside.
    std::function<bool()> Away;

    void start() override;
    void update() override;
    void visitRefs(RefVisitor& v) override;

private:
    void dismiss();
    void placeByMiner();
    float time_ = 0;
    float dragged_ = 0;
    bool active_ = false;
};

}  // namespace rf
