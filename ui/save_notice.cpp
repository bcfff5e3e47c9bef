#include "ui/save_notice.h"

#include "persistence/save_manager.h"
#include "platform/core/time.h"

namespace rf {

void SaveNotice::visitRefs(RefVisitor& v) {
    v(panel);
    v(title);
    v(reason);
    v(canvas);
}

void SaveNotice::start() {
    // Matches the initial `shown_` of None, for which lateUpdate would not call show to hide the
    // panel.
    if (GameObject* p = panel.get()) p->setActive(false);
}

void SaveNotice::lateUpdate() {
    const SaveManager* store = SaveManager::Instance;
    const SaveProblem now = store ? store->problem() : SaveProblem::None;
    if (store && store->noteCount() != notesSeen_) {
        notesSeen_ = store->noteCount();
        note_ = store->note();
        noteUntil_ = Time::unscaledTime() + double(noteSeconds);
    }
    if (now != SaveProblem::None)
        show("PROGRESS NOT SAVED", message(now));
    else
        show("SAVE FILE", Time::unscaledTime() < noteUntil_ ? note_ : std::string_view());
    place();
}

void SaveNotice::place() {
    const UiCanvas* c = canvas.get();
    GameObject* p = panel.get();
    RectTransform* rect = p ? p->getComponent<RectTransform>() : nullptr;
    if (!c || !rect || !p->activeSelf()) return;
    const Vec2 size = c->canvasSize();
    // With a height of 1920 and bottom() at 1860 the gap is 60; a portraitTop of 480 then puts the
    // panel at -540.
    const float underSafeTop = size.y - c->safeRect().bottom();
    rect->anchoredPosition.y = -(underSafeTop + (size.x >= size.y ? landscapeTop : portraitTop));
}

void SaveNotice::show(std::string_view heading, std::string_view text) {
    if (text == shown_) return;
    shown_ = text;
    if (UiLabel* label = title.get()) label->text = std::string(heading);
    if (UiLabel* label = reason.get()) label->text = shown_;
    if (GameObject* p = panel.get()) p->setActive(!shown_.empty());
}

std::string_view SaveNotice::message(SaveProblem problem) {
    switch (problem) {
        case SaveProblem::None:
            return "";
        case SaveProblem::DiskFull:
            return "The disk is full. Retrying at every save.";
        case SaveProblem::NoPermission:
            return "The save folder is read-only. Retrying at every save.";
        case SaveProblem::FileTooLarge:
            return "The file size limit is reached. Retrying at every save.";
        case SaveProblem::Unreadable:
            return "The save file cannot be read. It is left as it was.";
        case SaveProblem::Other:
            break;
    }
    return "The save file cannot be written. Retrying at every save.";
}

}  // namespace rf
