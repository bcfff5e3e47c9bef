#include "tests/content/save_fuzz/save_fuzz_harness.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "content/game_content.h"
#include "persistence/record_ids.h"
#include "persistence/save_line.h"
#include "persistence/save_manager.h"
#include "platform/core/data_folder.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/routine.h"
#include "platform/input/touch_input.h"
#include "platform/physics/physics_world.h"
#include "platform/tween/tween_engine.h"
#include "tests/support/engine_reset.h"

namespace rf::test {

namespace {

// A data folder of its own for the life of the process.
class FuzzFolder {
public:
    FuzzFolder() {
        // mkdtemp writes the folder's real name over the six X characters, so the string must be
        // writable and end in them.
        path = (std::filesystem::temp_directory_path() / "rf_fuzz_XXXXXX").string();
        if (!mkdtemp(path.data())) std::abort();
    }
    ~FuzzFolder() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// Built on the first call and removed at process exit, so every input in one run reuses the same
// folder.
const std::string& folder() {
    static const FuzzFolder f;
    return f.path;
}

void write(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The store on its own: what it reads is what a second store reads from what it wrote.
std::string checkStore(const std::string& path, std::string_view bytes) {
    write(path, bytes);
    SaveManager store;
    store.Open(path);
    for (const char* kind : {"rock_1_1", "rock_2_1", "gem_Red_Small", "dynamite"})
        store.GetDataByStrType(kind);
    // The ids are copied out first because the deletes below change the records being listed.
    std::vector<std::string> ids;
    for (const SaveData& record : store.GetAllSavedData()) ids.push_back(record.GetID());
    {
        // The inner braces end the event before the store's problem is asked for and the second
        // store opens the file.
        SaveEvent event(&store);
        store.AddToSavedData(SaveData(records::kPlayerStats, {2, 100, 2}));
        // With five ids this deletes the last and then the first two (5 / 2); with none, the list
        // passed is empty.
        if (!ids.empty()) store.DeleteData(ids.back());
        store.DeleteData(std::vector<std::string>(ids.begin(), ids.begin() + ids.size() / 2));
    }
    // A store that reports a problem counts as passed here, and the game is still started on the
    // bytes.
    if (store.problem() != SaveProblem::None) return {};
    SaveManager again;
    again.Open(path);
    for (const SaveData& record : again.GetAllSavedData())
        if (toLine(record).find_first_of("\r\n") != std::string::npos)
            return fmt::format("a record holds a line break: {}", record.GetID());
    // The reset goes through the first store, and the file is then read raw, so no store can hide
    // a line that was left behind.
    store.ResetDataFile();
    const std::string reset = read(path);
    for (const std::string& line : splitLines(reset).lines) {
        const std::string_view id = lineId(line);
        if (id != records::kPlayerStats && id != records::kGameManager && id != records::kTray)
            return fmt::format("the reset kept '{}'", line);
    }
    return {};
}

// The game on the file, as the app starts it, until its level has run a few frames.
void playOn(const std::string& path, std::string_view bytes) {
    resetEngine();
    content::registerScenes();
    write(path, bytes);
    Random::seedGlobal(1);
    PhysicsWorld::install();
    TweenEngine::install();
    TouchInput::instance().reset();
    TouchInput::instance().setScreenSize(540, 960);
    Engine::get().loadScene(0);
    int levelFrames = 0;
    for (int frame = 0; frame < 400 && levelFrames < 5; ++frame) {
        Engine::get().tick(1.0f / 60.0f);
        const Scene* scene = Engine::get().activeScene();
        if (scene && scene->buildIndex() >= 1) ++levelFrames;
    }
    Engine::get().applicationPause(true);
    resetEngine();
}

// The files the store kept aside for the last input (it keeps what is not a save of ours) go,
// or they would pile up over a fuzzing run until no name is left for the next one.
void clearKeptFiles() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder(), ec))
        if (entry.path().filename().string().starts_with("save_data.data.kept-"))
            std::filesystem::remove_all(entry.path(), ec);
}

}  // namespace

std::string runSaveFile(std::string_view bytes) {
    clearKeptFiles();
    const std::string previous = dataFolder();
    setDataFolder(folder());
    const std::string path = folder() + "/save_data.data";
    std::string problem = checkStore(path, bytes);
    if (problem.empty()) playOn(path, bytes);
    setDataFolder(previous);
    return problem;
}

}  // namespace rf::test
