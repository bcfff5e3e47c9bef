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
// Damaged files never crash the game nor cost good records: line ends "\r\n" and "\r" are read
// as line ends, blank lines and lines with zero bytes are dropped with a log line, a last line
// without a line end is read normally (and the next append ends it first). A file that exists
// but cannot be read is left untouched: the store starts empty and refuses every write with a
// log line, so a passing fault never replaces a whole game with an empty one.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/file_io.h"
#include "persistence/id_index.h"
#include "persistence/save_data.h"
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
    // Keeps in the file the first two lines and every later "tray" line; memory is unchanged.
    void ResetDataFile();
    // Replaces (or deletes) line `line_to_edit`, counted from 0, of the file at `filePath`.
    // False, with a log line, when the line does not exist, `newText` holds a line break, or
    // the file cannot be read or written.
    bool LineEditor(const std::string& filePath, const std::string& newText,
                    std::int32_t line_to_edit, bool deleteLine);

private:
    void rebuildLineIndex();
    // Removes the flagged lines from the image and its index.
    void compactLines(const std::vector<bool>& removed);
    bool appendLine(const std::string& line);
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
};

}  // namespace rf
