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
// wherever it stands. Reading stops at kReadLimit bytes, far above any real save, so that a huge
// file cannot stall the start.
//
// Nothing is destroyed that the game did not write. A file that exists but cannot be read is
// left untouched: the store refuses every write to it with a log line, so a passing fault never
// replaces a whole game with an empty one. What stands in the save's place and is not a save of
// this game (no line of the game's record kinds, nor the save's line format throughout, as a
// notes file or a save re-encoded as UTF-16;
// a folder; a file over the read limit; a link to anything but a save of ours, or to a place
// outside the data folder that does not exist) is kept aside under a new name beside it, with a
// log line and the notice, before the first write puts a plain save file there.
//
// The game's state in memory is the truth while the disk fails. When a store is destroyed while
// the file lags behind its image (a failed write, a file that could not be read), the next
// store of the running game on the same file takes over that image, not the stale file, and
// writes it as soon as the disk lets it. Only the store of the app's start (the loading scene)
// reads the file afresh.
//
#include <cstdint>
#include <memory>
#include <optional>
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
    // The most a save file is read of; a real save is a small part of it.
    static constexpr std::size_t kReadLimit = std::size_t(4) << 20;

    // The file layer the stores of the scenes use; tests put one there whose steps fail, and
    // null puts the plain one back.
    static void useFileIo(std::shared_ptr<const FileIo> io);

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
    // The same inside the running game: takes over the image a store before it left on this
    // path while its file lagged behind, else reads the file.
    void OpenInRunningGame(std::string path);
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
    // Drops the records flagged by their position in GetAllSavedData() from memory and their
    // lines from the file, in one write: a record's line is the line that holds the same
    // occurrence of its ID (the second record of an ID, the second line of it). For the repairs
    // a scene makes to what it read, before anything restores from it.
    void DropRecords(const std::vector<bool>& dropped);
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
    // The latest thing the player should be told once, and how many have been raised so far.
    const std::string& note() const { return note_; }
    int noteCount() const { return noteCount_; }

private:
    // What a store leaves to the next one of the running game while its file lags behind.
    struct Image {
        std::string path;
        std::vector<std::string> lines;
        bool fileEndsOpen, needsRewrite, readOnly, keepAside;
        SaveProblem problem;
    };
    static inline std::optional<Image> carried_;

    bool lagging() const { return needsRewrite_ || readOnly_ || keepAside_; }
    void takeOver(Image image);
    void takeLines(std::vector<std::string> lines, std::size_t junkLines);
    // The records and indexes from the image's lines.
    void loadRecords();
    // Decides, for a file read without fault, whether it is a save of ours: one holding a record
    // of the game's kinds, or in the save's line format throughout.
    void checkOwnFile(std::string_view content, bool truncated, bool wholeFormat);
    // A link to nothing yet is written through only when what it names is in the data folder.
    void checkDanglingLink();
    void raiseNote(std::string text);
    // Moves what stands at the save's path aside when it is not ours; false when that failed.
    bool clearTheWay();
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
    bool refusalLogged_ = false;
    bool keepAside_ = false;  // what stands at the path is not ours: moved aside before a write
    int eventDepth_ = 0;
    bool eventChanged_ = false;  // the current event changed the image
    SaveProblem problem_ = SaveProblem::None;
    std::string note_;
    int noteCount_ = 0;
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
