#pragma once
// The save store: the only code that touches the save file. It reads the file when its scene
// starts, answers look-ups from the records read then (plus those added since), and writes every
// change through before it returns.
//
// It keeps an image of the file's lines with an index from ID to line, so a change never has to
// read the file back: a new record is one append, a replacement or deletion one atomic rewrite
// of the image. The image and the record list differ on purpose: replacing a record, deleting a
// list of IDs and resetting the file change only the file; deleting one ID changes both.
// A rewrite is flushed to the disk before it replaces the file; an append is not, since a torn
// append can cost at most its own line. After a failed write the next change rewrites the whole
// image, so the file catches up as soon as writing works again.
//
// A game event that changes several records (a fresh wall, a level's gems, the level change, a
// sale batch, a step of a blast) runs inside a SaveEvent: its changes go to the image only, and
// the file is replaced once, atomically, when the outermost event ends. A kill at any moment
// therefore leaves the file as it was before the event or after it, never in between.
//
// Damaged files never crash the game nor cost good records: line ends "\r\n" and "\r" are read
// as line ends, blank lines and lines with zero bytes are dropped with a log line, a last line
// without a line end is read normally (and the next append ends it first). Byte-order marks and
// junk lines before the first record are skipped with a log line, so a record is found by its ID
// wherever it stands. A file that exists but cannot be read is left untouched: the store starts
// empty and refuses every write with a log line, so a passing fault never replaces a whole game
// with an empty one.
//
// problem() says whether the last write failed (or the file could not be read), so the player
// can be told; every later change, an app pause and flush() try again.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/file_io.h"
#include "persistence/id_index.h"
#include "persistence/save_data.h"
#include "persistence/save_problem.h"
#include "platform/core/behaviour.h"

namespace rf {

class SaveManager : public ComponentImpl<SaveManager, Behaviour> {
public:
    // The store of the current scene; set in awake, cleared when that store is destroyed.
    static inline SaveManager* Instance = nullptr;

    SaveManager();
    // Tests and benchmarks pass a file layer whose steps they control.
    explicit SaveManager(std::shared_ptr<const FileIo> io);

    // Opens "save_data.data" in the data folder.
    void awake() override;
    void onDestroy() override;
    // Going to the background, or on the way out: a write that failed is tried again.
    void onApplicationPause(bool paused) override;

    // Uses the save file at `path` and reads it.
    void Open(std::string path);
    const std::string& saveFilePath() const { return saveFilePath_; }

    // Replaces the record list and the image with the file's content. A missing file is
    // created empty. Every block, gem and charge number in the file is reserved in
    // ObjectNumbers::game().
    void ReadFile();
    // Adds the record, or replaces the line of the record with the same ID when one is held in
    // memory (then the held record stays as it was, and nothing is written when the file has no
    // line for it). A record whose ID or values hold ";" or a line break would corrupt the
    // file; it is refused with a log line.
    void AddToSavedData(const SaveData& new_data);
    // The first held record with this ID; false and an empty record when there is none.
    bool TryGetSavedDataByID(std::string_view _id, SaveData& _data) const;
    // The held records, in order, whose first value as text equals `_strType`.
    std::vector<SaveData> GetDataByStrType(std::string_view _strType) const;
    // The records read from the file, in file order, then those added since, in order.
    const std::vector<SaveData>& GetAllSavedData() const { return allSavedData_; }
    // Deletes the record from the file and from memory; nothing when it is not held.
    void DeleteData(std::string_view id);
    // Deletes the first line of each ID, in order, from the file only.
    void DeleteData(const std::vector<std::string>& ids);
    // Keeps in the file only the records that outlive a level, found by their IDs wherever they
    // stand and written first, in this order: "player_stats", "game_manager", "tray". Memory is
    // unchanged.
    void ResetDataFile();
    // Replaces (or deletes) line `line_to_edit`, counted from 0, of the file at `filePath`.
    // False, with a log line, when the line does not exist, `newText` holds a line break, or
    // the file cannot be read or written.
    bool LineEditor(const std::string& filePath, const std::string& newText,
                    std::int32_t line_to_edit, bool deleteLine);

    // Starts a game event; changes reach the file when the outermost event ends. Prefer
    // SaveEvent, which cannot forget to end it.
    void beginEvent();
    void endEvent();
    bool inEvent() const { return eventDepth_ > 0; }

    // Writes the image now when the file may lag behind it (a failed write); true when the file
    // is up to date afterwards.
    bool flush();
    // None while saving works; otherwise why the last write failed.
    SaveProblem problem() const { return problem_; }

private:
    void rebuildLineIndex();
    // Removes the flagged lines from the image and its index.
    void compactLines(const std::vector<bool>& removed);
    bool appendLine(const std::string& line);
    // The image changed: written now, or when the current event ends.
    bool changed();
    bool writeImage();
    bool editForeignFile(const std::string& filePath, const std::string& newText, std::size_t line,
                         bool deleteLine) const;

    std::shared_ptr<const FileIo> io_;
    std::string saveFilePath_;
    std::vector<SaveData> allSavedData_;
    IdIndex recordIndex_;             // over allSavedData_
    std::vector<std::string> lines_;  // the file's records, one line each, without line ends
    IdIndex lineIndex_;               // over lines_
    std::string writeBuffer_;         // the file content being written, kept for its memory
    bool fileEndsOpen_ = false;       // the file's last line has no line end yet
    bool needsRewrite_ = false;       // a write failed, so the file may differ from the image
    bool readOnly_ = false;           // the file could not be read and must not be replaced
    int eventDepth_ = 0;
    bool eventChanged_ = false;  // the current event changed the image
    SaveProblem problem_ = SaveProblem::None;
};

// One game event's changes to the save store, written as one atomic replacement when the
// outermost event ends. Does nothing without a store.
class SaveEvent {
public:
    explicit SaveEvent(SaveManager* store = SaveManager::Instance) : store_(store) {
        if (store_) store_->beginEvent();
    }
    SaveEvent(const SaveEvent&) = delete;
    SaveEvent& operator=(const SaveEvent&) = delete;
    ~SaveEvent() {
        if (store_) store_->endEvent();
    }

private:
    SaveManager* store_;
};

}  // namespace rf
