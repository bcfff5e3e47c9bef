#pragma once
// The short notice that tells the player their progress is not being saved: shown while the
// scene's save store reports a problem (a full disk, a read-only folder, a file-size limit, a
// save file it could not read), gone as soon as a later save works again. Between problems it
// shows for a few seconds what the store has to say once (a file kept aside).
#include <string>
#include <string_view>

#include "persistence/save_problem.h"
#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_canvas.h"
#include "platform/ui/ui_widgets.h"

namespace rf {

class SaveNotice : public ComponentImpl<SaveNotice, Behaviour> {
public:
    // Set in the scene: the panel shown and hidden, and the label that says why.
    Ref<GameObject> panel;
    Ref<UiLabel> title;
    Ref<UiLabel> reason;
    // The canvas whose shape places the panel (top-anchored, its pivot on its top edge), so many
    // canvas units under the safe area's top edge: under the gear and the hide button on a
    // portrait screen, and between them on a landscape one, where under them is the middle of
    // the view and the miner.
    Ref<UiCanvas> canvas;
    float portraitTop = 450;
    float landscapeTop = 214;
    float noteSeconds = 8;

    void start() override;
    void lateUpdate() override;
    void visitRefs(RefVisitor& v) override;

    // What the notice says for a problem.
    static std::string_view message(SaveProblem problem);
    // A text as the notice shows it: one line longer than the notice holds at its size goes on
    // two, broken at the space nearest its middle.
    static std::string inLines(std::string_view text);

private:
    void show(std::string_view heading, std::string_view text);
    void place();

    std::string shown_;
    int notesSeen_ = 0;
    std::string note_;
    double noteUntil_ = -1;
};

}  // namespace rf
