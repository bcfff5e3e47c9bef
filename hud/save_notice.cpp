#include "hud/save_notice.h"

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
    const float underSafeTop = size.y - c->safeRect().bottom();
    rect->anchoredPosition.y = -(underSafeTop + (size.x >= size.y ? landscapeTop : portraitTop));
}

std::string SaveNotice::inLines(std::string_view text) {
    constexpr std::size_t kLongestLine = 30;
    std::string out(text);
    if (out.size() <= kLongestLine || out.find('\n') != std::string::npos) return out;
    std::size_t best = std::string::npos;
    for (std::size_t i = out.find(' '); i != std::string::npos; i = out.find(' ', i + 1)) {
        const auto apart = [&](std::size_t at) {
            return at > out.size() / 2 ? at - out.size() / 2 : out.size() / 2 - at;
        };
        if (best == std::string::npos || apart(i) < apart(best)) best = i;
    }
    if (best != std::string::npos) out[best] = '\n';
    return out;
}

void SaveNotice::show(std::string_view heading, std::string_view text) {
    if (text == shown_) return;
    shown_ = text;
    if (UiLabel* label = title.get()) label->text = std::string(heading);
    if (UiLabel* label = reason.get()) label->text = inLines(shown_);
    if (GameObject* p = panel.get()) p->setActive(!shown_.empty());
}

std::string_view SaveNotice::message(SaveProblem problem) {
    switch (problem) {
        case SaveProblem::None:
            return "";
        case SaveProblem::DiskFull:
            return "The disk is full.\nRetrying at every save.";
        case SaveProblem::NoPermission:
            return "The save folder is read-only.\nRetrying at every save.";
        case SaveProblem::FileTooLarge:
            return "The file size limit is reached.\nRetrying at every save.";
        case SaveProblem::Unreadable:
            return "The save file cannot be read.\nIt is left as it was.";
        case SaveProblem::Other:
            break;
    }
    return "The save file cannot be written.\nRetrying at every save.";
}

}  // namespace rf
