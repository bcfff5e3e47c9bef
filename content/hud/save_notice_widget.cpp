#include "content/hud/save_notice_widget.h"

#include "content/hud/hud_style.h"
#include "content/hud/hud_widgets.h"
#include "ui/save_notice.h"

namespace rf::content {

using namespace hudStyle;

namespace {
const Color kWarning = Color::hex(0x7a1e1e, 0.94f);
const Color kWarningOutline = Color::hex(0xff6b5a);
}  // namespace

void addSaveNotice(GameObject& root) {
    GameObject& holder = createWidget(root, "SaveNotice", UiLayout::fill());
    SaveNotice& notice = holder.addComponent<SaveNotice>();
    UiImage& panel = addPanel(holder, "SaveNoticePanel",
                              UiLayout::at({0.5f, 1}, {0, -notice.portraitTop}, {960, 170}),
                              kWarning, kWarningOutline, kPanelRadius);
    GameObject& p = panel.gameObject();
    notice.title = &addText(p, "Title", UiLayout::at({0.5f, 1}, {0, -14}, {900, 70}),
                            "PROGRESS NOT SAVED", 52, kGold);
    notice.reason =
        &addText(p, "Reason", UiLayout::at({0.5f, 0}, {0, 16}, {900, 64}), "", 38, kText);
    notice.panel = &p;
    notice.canvas = root.getComponent<UiCanvas>();
}

}  // namespace rf::content
