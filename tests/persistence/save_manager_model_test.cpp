// The store keeps an image of the file instead of reading it back before each change. This runs
// long random sequences of operations against a plain model that does read the file every time,
// and requires the same file, the same held records and the same answers after every step. Some
// steps are game events of several operations: the file must not move until the event ends,
// and then match the model.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "persistence/save_line.h"
#include "persistence/save_manager.h"
#include "tests/support/temp_folder.h"

namespace rf::test {
namespace {

// Flushing to the disk is not what this test is about, and it would take most of its time.
class UnflushedIo : public FileIo {
protected:
    // Has to report success, because a failed flush would make the store give up the rewrite and
    // keep the old file.
    bool syncToDisk(int) const override { return true; }
};

// Reference for the store with two separate states: all_ holds the records read or added, and the
// file holds the lines. The two may differ on purpose, for instance after deleteIds or reset,
// which change only the file. No image of the file is kept, so each change starts from its current
// content.
class ModelStore {
public:
    explicit ModelStore(std::string path) : path_(std::move(path)) {}

    // Creates the file empty if it cannot be opened, then rebuilds all_ from its lines in file
    // order. Repeated IDs are all kept.
    void readFile() {
        all_.clear();
        std::ifstream probe(path_);
        if (!probe) writeWhole(path_, "");
        for (const auto& line : lines()) all_.push_back(parseLine(line));
    }
    // The first match wins, so later records with the same ID stay hidden. On a miss the caller's
    // record is emptied and does not keep its former content.
    bool tryGet(const std::string& id, SaveData& out) const {
        for (const auto& d : all_)
            if (d.ID == id) return out = d, true;
        out = SaveData();
        return false;
    }
    // What is held decides the path, not what the file contains. A held ID gets its first line
    // replaced while all_ keeps the old values, and if its line is gone nothing is written. Only
    // an ID that is not held is added to all_ and appended to the file.
    void add(const SaveData& record) {
        SaveData held;
        const std::string line = toLine(record);
        if (tryGet(record.ID, held)) {
            auto l = lines();
            for (auto& existing : l)
                if (lineId(existing) == record.ID) {
                    existing = line;
                    writeWhole(path_, joinLines(l));
                    return;
                }
            return;
        }
        all_.push_back(record);
        writeWhole(path_, readWhole(path_) + line + "\n");
    }
    // Takes away the first held record and the first line of the ID. If the ID is repeated, the
    // next one moves up and is found from then on. An ID that is not held returns before the file
    // is read.
    void deleteId(const std::string& id) {
        auto held = std::find_if(all_.begin(), all_.end(), [&](auto& d) { return d.ID == id; });
        if (held == all_.end()) return;
        auto l = lines();
        auto line = std::find_if(l.begin(), l.end(), [&](auto& s) { return lineId(s) == id; });
        if (line != l.end()) {
            l.erase(line);
            writeWhole(path_, joinLines(l));
        }
        all_.erase(held);
    }
    // Leaves all_ alone. Each entry searches the list as already shortened, so an ID given twice
    // removes its first two lines.
    void deleteIds(const std::vector<std::string>& ids) {
        auto l = lines();
        for (const auto& id : ids) {
            auto line = std::find_if(l.begin(), l.end(), [&](auto& s) { return lineId(s) == id; });
            if (line != l.end()) l.erase(line);
        }
        writeWhole(path_, joinLines(l));
    }
    // The kept lines follow the order of the IDs below, not that of the file: tray;1, 5;x,
    // player_stats;2 becomes player_stats;2, tray;1. The held records do not change.
    void reset() {
        auto l = lines();
        std::vector<std::string> kept;
        for (const char* id : {"player_stats", "game_manager", "tray"}) {
            auto line = std::find_if(l.begin(), l.end(), [&](auto& s) { return lineId(s) == id; });
            if (line != l.end()) kept.push_back(*line);
        }
        writeWhole(path_, joinLines(kept));
    }
    // Records without values are passed over before Data[0] is read, so they match no type, not
    // even an empty one.
    std::vector<SaveData> byType(const std::string& type) const {
        std::vector<SaveData> out;
        for (const auto& d : all_)
            if (!d.Data.empty() && d.Data[0].text() == type) out.push_back(d);
        return out;
    }
    const std::vector<SaveData>& all() const { return all_; }

private:
    // Counts only text that ends in a newline. That is enough here, because the starting content
    // and each write of the model consist of whole lines.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::string content = readWhole(path_), line;
        for (char c : content) {
            if (c == '\n') {
                out.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        }
        return out;
    }
    std::string path_;
    std::vector<SaveData> all_;
};

TEST(SaveManagerModelTest, RandomOperationsMatchTheReadBackModel) {
    const std::vector<std::string> ids = {
        "player_stats", "game_manager", "tray", "gem_shop", "1", "2", "3", "-4", "5", "d_6", "d_7"};
    const std::vector<std::string> kinds = {"rock_1_1", "rock_2_1", "gem_Red_Small", "dynamite"};
    // The seeds are fixed, so a failing run can be repeated; the trace gives the seed and the
    // messages give the step.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        TempFolder folder;
        const std::string storePath = folder.file("store.data");
        const std::string modelPath = folder.file("model.data");
        SaveManager store{std::make_shared<UnflushedIo>()};
        ModelStore model(modelPath);
        std::mt19937 rng(seed);
        auto pick = [&](std::size_t n) { return std::size_t(rng() % n); };
        // Start from a file that repeats IDs, as only a damaged file does.
        std::string start;
        for (std::size_t n = pick(20); n > 0; --n)
            start += ids[pick(ids.size())] + ";" + kinds[pick(kinds.size())] + "\n";
        writeWhole(storePath, start);
        writeWhole(modelPath, start);
        store.Open(storePath);
        model.readFile();
        // Draws one operation and applies it with the same arguments to both stores. The lambda
        // must return void, because a failing ASSERT leaves it with a plain return.
        auto operate = [&] {
            const std::string& id = ids[pick(ids.size())];
            // Of the nine draws, four save a record, two delete one ID, one deletes a list, one
            // resets and one compares answers.
            switch (pick(9)) {
                case 0:
                case 1:
                case 2:
                case 3: {
                    std::vector<SaveValue> values;
                    // Gives zero to three values. The first is one of the kinds, so that the type
                    // query has something to find, and the others are numbers from -500 to 499.
                    const std::size_t count = pick(4);
                    if (count > 0) values.emplace_back(kinds[pick(kinds.size())]);
                    for (std::size_t i = 1; i < count; ++i)
                        values.emplace_back(std::int32_t(pick(1000)) - 500);
                    const SaveData record(id, values);
                    store.AddToSavedData(record);
                    model.add(record);
                    break;
                }
                case 4:
                case 5:
                    store.DeleteData(id);
                    model.deleteId(id);
                    break;
                case 6: {
                    std::vector<std::string> list;
                    // The list may be empty, name an ID twice or name one that has no line.
                    for (std::size_t n = pick(4); n > 0; --n) list.push_back(ids[pick(ids.size())]);
                    store.DeleteData(list);
                    model.deleteIds(list);
                    break;
                }
                case 7:
                    store.ResetDataFile();
                    model.reset();
                    break;
                default: {
                    SaveData a, b;
                    ASSERT_EQ(store.TryGetSavedDataByID(id, a), model.tryGet(id, b));
                    ASSERT_EQ(a, b);
                    const std::string& kind = kinds[pick(kinds.size())];
                    ASSERT_EQ(store.GetDataByStrType(kind), model.byType(kind));
                }
            }
        };
        for (int step = 0; step < 300; ++step) {
            switch (pick(10)) {
                case 0: {
                    const std::string before = readWhole(storePath);
                    {
                        // The event ends when this object is destroyed, so the inner block has to
                        // close before the files are compared below. The model writes at each
                        // operation, and only then can the store's file have caught up.
                        SaveEvent event(&store);
                        for (std::size_t n = 1 + pick(5); n > 0; --n) {
                            operate();
                            ASSERT_EQ(readWhole(storePath), before) << "step " << step;
                        }
                    }
                    break;
                }
                case 1:
                    // Reading again drops records held without a line and picks up values that
                    // were replaced only in the file, so later steps start from fresh held
                    // records.
                    store.ReadFile();
                    model.readFile();
                    break;
                default:
                    operate();
            }
            ASSERT_EQ(readWhole(storePath), readWhole(modelPath)) << "step " << step;
            ASSERT_EQ(store.GetAllSavedData(), model.all()) << "step " << step;
        }
    }
}

}  // namespace
}  // namespace rf::test
