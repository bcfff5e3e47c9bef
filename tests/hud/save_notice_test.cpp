// The save-failure notice comes up with the store's first failed write, says why, and goes once
// a later save works again.
#include <gtest/gtest.h>

#include "hud/save_notice.h"
#include "persistence/save_manager.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_builder.h"
#include "tests/persistence/faulty_io.h"
#include "tests/support/engine_reset.h"
#include "tests/support/temp_data_folder.h"

namespace rf::test {
namespace {

TEST(SaveNoticeTest, ShowsWhileSavesFailAndGoesWhenOneWorks) {
    resetEngine();
    TempDataFolder data("rf_notice");
    auto io = std::make_shared<FaultyIo>();
    SaveNotice* notice = nullptr;
    Engine::get().registerScene(1, "level", [&](Scene& s) {
        s.createObject("SaveManager").addComponent<SaveManager>(io);
        UiCanvas& canvas = createCanvas(s);
        GameObject& holder = createWidget(canvas.gameObject(), "SaveNotice", UiLayout::fill());
        notice = &holder.addComponent<SaveNotice>();
        UiImage& panel = createImage(holder, "Panel", UiLayout::fill(), Color::white());
        notice->panel = &panel.gameObject();
        notice->reason =
            &createLabel(panel.gameObject(), "Reason", UiLayout::fill(), "", 30, Color::white());
    });
    Engine::get().loadScene(1);
    Engine::get().tick(1.0f / 60.0f);
    EXPECT_FALSE(notice->panel->activeSelf());

    const std::pair<int, std::string_view> faults[] = {
        {ENOSPC, "The disk is full.\nRetrying at every save."},
        {EACCES, "The save folder is read-only.\nRetrying at every save."},
        {EFBIG, "The file size limit is reached.\nRetrying at every save."},
    };
    int money = 0;
    for (const auto& [error, text] : faults) {
        SCOPED_TRACE(text);
        io->failWrite = true;
        io->writeError = error;
        SaveManager::Instance->AddToSavedData(SaveData("player_stats", {1, ++money, 1}));
        Engine::get().tick(1.0f / 60.0f);
        EXPECT_TRUE(notice->panel->activeSelf());
        EXPECT_EQ(notice->reason->text, text);

        io->failWrite = false;
        SaveManager::Instance->AddToSavedData(SaveData("player_stats", {1, ++money, 1}));
        Engine::get().tick(1.0f / 60.0f);
        EXPECT_FALSE(notice->panel->activeSelf());
    }
    resetEngine();
}

// A file kept aside is told once: under its own heading, for the notice's few seconds.
TEST(SaveNoticeTest, TellsOfAFileKeptAsideForAFewSeconds) {
    resetEngine();
    TempDataFolder data("rf_notice");
    writeWhole(data.file("save_data.data"), "notes of another program\n");
    SaveNotice* notice = nullptr;
    Engine::get().registerScene(1, "level", [&](Scene& s) {
        s.createObject("SaveManager").addComponent<SaveManager>();
        UiCanvas& canvas = createCanvas(s);
        GameObject& holder = createWidget(canvas.gameObject(), "SaveNotice", UiLayout::fill());
        notice = &holder.addComponent<SaveNotice>();
        UiImage& panel = createImage(holder, "Panel", UiLayout::fill(), Color::white());
        notice->panel = &panel.gameObject();
        notice->title =
            &createLabel(panel.gameObject(), "Title", UiLayout::fill(), "", 30, Color::white());
        notice->reason =
            &createLabel(panel.gameObject(), "Reason", UiLayout::fill(), "", 30, Color::white());
    });
    Engine::get().loadScene(1);
    Engine::get().tick(1.0f / 60.0f);
    EXPECT_FALSE(notice->panel->activeSelf());

    SaveManager::Instance->AddToSavedData(SaveData("player_stats", {1, 0, 1}));
    Engine::get().tick(1.0f / 60.0f);
    EXPECT_TRUE(notice->panel->activeSelf());
    EXPECT_EQ(notice->title->text, "SAVE FILE");
    // On two lines, as the notice holds a long one at its size.
    EXPECT_EQ(notice->reason->text, "The old file is kept as\nsave_data.data.kept-1.");
    EXPECT_EQ(readWhole(data.file("save_data.data.kept-1")), "notes of another program\n");

    for (int frame = 0; frame < int(notice->noteSeconds * 60) + 2; ++frame)
        Engine::get().tick(1.0f / 60.0f);
    EXPECT_FALSE(notice->panel->activeSelf());
    SaveManager::Instance->AddToSavedData(SaveData("player_stats", {1, 5, 1}));
    Engine::get().tick(1.0f / 60.0f);
    EXPECT_FALSE(notice->panel->activeSelf());
    resetEngine();
}

}  // namespace
}  // namespace rf::test
