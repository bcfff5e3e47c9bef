#include "hud/save_notice_widget.h"

#include "hud/hud_style.h"
#include "hud/hud_widgets.h"
#include "hud/save_notice.h"

namespace rf {

using namespace hudStyle;

namespace {
const Color kWarning = Color::hex(0x7a1e1e, 0.94f);
const Color kWarningOutline = Color::hex(0xff6b5a);
}  // namespace

void addSaveNotice(GameObject& root) {
    GameObject& holder = createWidget(root, "SaveNotice", UiLayout::fill());
    SaveNotice& notice = holder.addComponent<SaveNotice>();
    UiImage& panel = addPanel(holder, "SaveNoticePanel",
                              UiLayout::at({0.5f, 1}, {0, -notice.portraitTop}, {960, 200}),
                              kWarning, kWarningOutline, kPanelRadius);
    GameObject& p = panel.gameObject();
    notice.title = &addText(p, "Title", UiLayout::at({0.5f, 1}, {0, -8}, {900, 60}),
                            "PROGRESS NOT SAVED", 56, kGold);
    // Two lines, what went wrong over what the game does about it.
    notice.reason =
        &addText(p, "Reason", UiLayout::at({0.5f, 0}, {0, 8}, {920, 124}), "", kMinFont, kText);
    notice.reason->lineSpacing = 1.1f;
    notice.panel = &p;
    notice.canvas = root.getComponent<UiCanvas>();
}

}  // namespace rf
