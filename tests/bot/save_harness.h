#pragma once
// The whole game, headless, started from a given save file as the app starts it (the loading
// scene, then the level it names), with every state the save file passes through captured, and
// the checks that a restart from any such state must pass: one wall, a started level with all its
// gems, a level that builds its own wall after a change, no level, money or upgrade lost.
#include <fmt/format.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bot/autoplay.h"
#include "content/content_root.h"
#include "content/game_content.h"
#include "content/wall/wall_level_data.h"
#include "gems/saved_gems.h"
#include "persistence/save_line.h"
#include "persistence/save_manager.h"
#include "platform/core/engine.h"
#include "platform/core/file_written.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/touch_input.h"
#include "platform/physics/physics_world.h"
#include "platform/tween/tween_engine.h"
#include "tests/support/engine_reset.h"
#include "tests/support/temp_data_folder.h"

namespace rf::test {

// One state of the save file: its content and the level scene whose store wrote it.
struct SaveState {
    std::string text;
    int writerScene = 0;
};

// What a save file holds, as far as the checks need it.
struct SaveFacts {
    std::optional<std::vector<std::string>> playerStats, gameManager, tray;
    int markers = 0;
    std::set<std::string> rockIds;
    int coveredCells = 0;
    std::optional<std::int64_t> gemsTotal;
    std::int64_t gemMoney = 0;
    std::int64_t shopMoney = 0;

    bool hasLevelRecords() const { return markers > 0 || gemsTotal || !rockIds.empty(); }
    int scene() const {
        return playerStats && playerStats->size() > 2 ? std::stoi((*playerStats)[2]) : 1;
    }
    // The level, money and scene, the tool level and the tray level, as far as `like` has them.
    std::string progress(const SaveFacts& like) const {
        auto part = [](const char* name, const auto& mine, const auto& theirs, std::size_t n) {
            if (!theirs) return std::string();
            std::vector<std::string> v;
            for (std::size_t i = 0; mine && i < n && i < mine->size(); ++i) v.push_back((*mine)[i]);
            return fmt::format("{} {}; ", name,
                               mine ? fmt::format("{}", fmt::join(v, ";")) : "none");
        };
        return part("player_stats", playerStats, like.playerStats, 3) +
               part("game_manager", gameManager, like.gameManager, 1) +
               part("tray", tray, like.tray, 1);
    }
};

inline SaveFacts readFacts(const std::string& text) {
    std::string_view content = text;
    while (content.substr(0, 3) == "\xEF\xBB\xBF") content.remove_prefix(3);
    std::vector<SaveData> records;
    for (const std::string& line : splitLines(content).lines) records.push_back(parseLine(line));
    SaveFacts f;
    for (const SaveData& r : records) {
        std::vector<std::string> values;
        for (const SaveValue& v : r.Data) values.push_back(v.text());
        auto first = [&](std::optional<std::vector<std::string>>& slot) {
            if (!slot) slot = values;
        };
        if (r.ID == "player_stats") first(f.playerStats);
        if (r.ID == "game_manager") first(f.gameManager);
        if (r.ID == "tray") first(f.tray);
        if (r.ID == "enviorment_manager") ++f.markers;
        if (r.ID == "gems_controller" && !f.gemsTotal && !values.empty())
            f.gemsTotal = std::stoll(values[0]);
        int c = 0, rows = 0;
        if (!values.empty() && std::sscanf(values[0].c_str(), "rock_%d_%d", &c, &rows) == 2) {
            f.rockIds.insert(r.ID);
            f.coveredCells += c * rows;
        }
    }
    f.gemMoney = savedGemMoney(records);
    f.shopMoney = savedShopMoney(records);
    return f;
}

class GameHarness {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    GameHarness() {
        for (int i = 1; i <= 4; ++i)
            gridCells_[i] = [&] {
                const auto wall =
                    content::loadWallLevelData(content::levelDataPath(content::contentRoot(), i));
                return wall.rows * wall.cols;
            }();
    }
    ~GameHarness() {
        setFileWrittenListener({});
        resetEngine();
        TouchInput::instance().reset();
    }

    // Starts the game on `save` (no file when empty): the loading scene, which opens the level.
    void boot(const std::optional<std::string>& save, std::uint64_t seed = 1) {
        setFileWrittenListener({});
        resetEngine();
        std::filesystem::remove(data_.savePath());
        if (save) data_.writeSave(*save);
        Random::seedGlobal(seed);
        PhysicsWorld::install();
        TweenEngine::install();
        content::registerScenes();
        TouchInput::instance().reset();
        TouchInput::instance().setScreenSize(540, 960);
        Engine::get().loadScene(0);
    }

    // From now on every write of the save file is kept, unless the file did not change.
    void capture() {
        setFileWrittenListener([this] {
            SaveState s{data_.saveText(), 0};
            if (const SaveManager* store = SaveManager::Instance)
                s.writerScene = store->gameObject().scene().buildIndex();
            if (states.empty() || states.back().text != s.text) states.push_back(std::move(s));
        });
    }

    void frame(bot::Autoplay* bot = nullptr) {
        if (bot) bot->beforeFrame(Engine::get().activeScene(), Time::time());
        TouchInput::instance().beginFrame();
        Engine::get().tick(kFrame);
    }
    // Frames until `done` holds; false when `seconds` of game time passed first.
    bool runUntil(const std::function<bool()>& done, double seconds, bot::Autoplay* bot = nullptr) {
        const double end = Time::time() + seconds;
        while (!done()) {
            if (Time::time() > end) return false;
            frame(bot);
        }
        return true;
    }
    int levelScene() const {
        const Scene* s = Engine::get().activeScene();
        return s && s->buildIndex() >= 1 && SaveManager::Instance ? s->buildIndex() : 0;
    }
    // Into the level the save names, past its first frames.
    bool reachLevel() {
        if (!runUntil([&] { return levelScene() != 0; }, 10.0)) return false;
        for (int f = 0; f < 10; ++f) frame();
        return true;
    }
    // The way out every exit takes.
    void quit() { Engine::get().applicationPause(true); }
    std::string saveText() const { return data_.saveText(); }

    // Starts the game from `start` twice over (the second time from what the first left) and
    // says what went wrong; empty when nothing did.
    std::vector<std::string> restartProblems(const SaveState& start) {
        std::vector<std::string> problems;
        auto flag = [&](std::string p) { problems.push_back(std::move(p)); };
        const SaveFacts s = readFacts(start.text);
        if (s.hasLevelRecords() && start.writerScene != 0 && start.writerScene != s.scene())
            flag(fmt::format("stale level: the records of scene {} under player_stats of scene {}",
                             start.writerScene, s.scene()));
        std::string previous = start.text;
        const SaveFacts* expected = &s;
        SaveFacts first;
        for (int run = 1; run <= 2; ++run) {
            boot(previous);
            if (!reachLevel()) {
                flag(fmt::format("run {}: no level scene came up", run));
                return problems;
            }
            quit();
            const std::string after = saveText();
            const SaveFacts r = readFacts(after);
            const int scene = levelScene();
            if (scene != s.scene())
                flag(fmt::format("run {}: scene {} opened, the save names {}", run, scene,
                                 s.scene()));
            if (r.markers != 1) flag(fmt::format("run {}: {} wall markers", run, r.markers));
            if (r.coveredCells > gridCells_[scene])
                flag(
                    fmt::format("run {}: blocks cover {} cells of a {}-cell wall (a doubled "
                                "wall)",
                                run, r.coveredCells, gridCells_[scene]));
            if (!r.gemsTotal || *r.gemsTotal <= 0)
                flag(fmt::format("run {}: the level has no gems to pass it with", run));
            else if (r.gemMoney + r.shopMoney != *r.gemsTotal)
                flag(fmt::format("run {}: gems worth {} in the file and {} sold, total {}", run,
                                 r.gemMoney, r.shopMoney, *r.gemsTotal));
            if (r.progress(*expected) != expected->progress(*expected))
                flag(fmt::format("run {}: progress {}became {}", run, expected->progress(*expected),
                                 r.progress(*expected)));
            if (s.markers > 0 && s.scene() == scene && run == 1 &&
                !std::includes(s.rockIds.begin(), s.rockIds.end(), r.rockIds.begin(),
                               r.rockIds.end()))
                flag("run 1: the saved wall was not rebuilt as saved");
            if (run == 2 && r.rockIds != first.rockIds)
                flag("run 2: the wall changed on a restart of a whole save");
            first = r;
            expected = &first;
            previous = after;
        }
        return problems;
    }

    std::vector<SaveState> states;

private:
    TempDataFolder data_{"rf_saves"};
    std::map<int, int> gridCells_;
};

}  // namespace rf::test
