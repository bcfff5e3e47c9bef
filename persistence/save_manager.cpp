#include "persistence/save_manager.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>

#include "persistence/object_numbers.h"
#include "persistence/record_ids.h"
#include "persistence/save_line.h"
#include "persistence/save_recognition.h"
#include "platform/core/data_folder.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

namespace rf {

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// What outlives a level, in the order the reset writes it.
constexpr const char* kKeptByReset[] = {records::kPlayerStats, records::kGameManager,
                                        records::kTray};

std::shared_ptr<const FileIo>& sceneFileIo() {
    static std::shared_ptr<const FileIo> io = std::make_shared<FileIo>();
    return io;
}

// Whether `path` lies inside `folder`, both taken as they would be once every link is followed.
bool liesInside(const std::string& path, const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path inner = fs::weakly_canonical(path, ec);
    if (ec) return false;
    const fs::path outer = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    auto o = outer.begin();
    for (auto i = inner.begin(); o != outer.end(); ++i, ++o)
        if (i == inner.end() || *i != *o) return false;
    return true;
}

std::string fileName(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// The store writes every record as an ID of visible characters followed by ";"; a first line
// that is not of that form is junk left by something else (an editor, a damaged sector).
bool looksLikeRecord(std::string_view line) {
    // "tray;1" passes; ";1" has an empty ID, "tray" has no separator, and "my note;1" holds a
    // space, so those three fail.
    const std::size_t semicolon = line.find(';');
    if (semicolon == 0 || semicolon == std::string_view::npos) return false;
    for (const char c : line.substr(0, semicolon))
        if (c <= ' ' || c > '~') return false;
    return true;
}

// A line holds exactly one ";" per value (one for a record without values) and no line break;
// anything else would not read back as the record that was saved.
bool fitsOneLine(const SaveData& record, const std::string& line) {
    // A single value "A;B" under ID x gives "x;A;B": two separators for one value, so the record
    // is refused.
    const auto separators = std::size_t(std::count(line.begin(), line.end(), ';'));
    // The explicit length 3 keeps the zero byte in the search set. A line holding one would be
    // written but dropped by splitLines at the next read.
    return separators == std::max<std::size_t>(record.Data.size(), 1) &&
           line.find_first_of(std::string_view("\n\r\0", 3)) == std::string::npos;
}
}  // namespace

SaveManager::SaveManager() : SaveManager(sceneFileIo()) {}

SaveManager::SaveManager(std::shared_ptr<const FileIo> io) : io_(std::move(io)) {}

void SaveManager::useFileIo(std::shared_ptr<const FileIo> io) {
    sceneFileIo() = io ? std::move(io) : std::make_shared<FileIo>();
}

void SaveManager::awake() {
    Instance = this;
    std::string path = dataFolder() + "/save_data.data";
    if (gameObject().scene().buildIndex() == 0)
        Open(std::move(path));
    else
        OpenInRunningGame(std::move(path));
}

void SaveManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
    if (lagging())
        carried_ = Image{saveFilePath_, std::move(lines_), fileEndsOpen_, needsRewrite_,
                         readOnly_,     keepAside_,        problem_};
    else if (carried_ && carried_->path == saveFilePath_)
        carried_.reset();
}

void SaveManager::onApplicationPause(bool) {
    flush();
}

void SaveManager::Open(std::string path) {
    saveFilePath_ = std::move(path);
    if (carried_ && carried_->path == saveFilePath_) carried_.reset();
    log::info("save file: {}", saveFilePath_);
    ReadFile();
}

void SaveManager::OpenInRunningGame(std::string path) {
    if (!carried_ || carried_->path != path) {
        Open(std::move(path));
        return;
    }
    saveFilePath_ = std::move(path);
    log::info("save file: {}; going on from the game's image, which the file lags behind",
              saveFilePath_);
    Image image = std::move(*carried_);
    carried_.reset();
    takeOver(std::move(image));
}

void SaveManager::takeOver(Image image) {
    lines_ = std::move(image.lines);
    fileEndsOpen_ = image.fileEndsOpen;
    needsRewrite_ = image.needsRewrite;
    readOnly_ = image.readOnly;
    keepAside_ = image.keepAside;
    problem_ = image.problem;
    loadRecords();
    // The disk may be back: the file catches up at once, not only at the next change.
    if (needsRewrite_) flush();
}

void SaveManager::ReadFile() {
    allSavedData_.clear();
    lines_.clear();
    fileEndsOpen_ = false;
    needsRewrite_ = false;
    readOnly_ = false;
    refusalLogged_ = false;
    keepAside_ = false;
    problem_ = SaveProblem::None;

    io_->removeLeftover(saveFilePath_);
    FileIo::ReadResult file = io_->read(saveFilePath_, kReadLimit);
    switch (file.status) {
        case FileIo::ReadStatus::Missing:
            checkDanglingLink();
            if (keepAside_) break;
            log::info("no save file yet; starting a new one");
            if (!io_->create(saveFilePath_)) problem_ = saveProblemOf(io_->lastError());
            break;
        case FileIo::ReadStatus::NotAFile:
            keepAside_ = true;
            log::warn("save file {} is not a file; it is kept aside before the first save",
                      saveFilePath_);
            break;
        case FileIo::ReadStatus::Unreadable:
            readOnly_ = true;
            problem_ = SaveProblem::Unreadable;
            log::warn(
                "cannot read save file {} ({}); starting without saved data and leaving "
                "the file untouched",
                saveFilePath_, file.error);
            break;
        case FileIo::ReadStatus::Ok: {
            std::string_view content = file.content;
            bool byteOrderMark = false;
            while (content.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
                content.remove_prefix(kByteOrderMark.size());
                byteOrderMark = true;
            }
            if (byteOrderMark) log::warn("save file: skipped a byte-order mark at its start");
            SplitLines split = splitLines(content);
            const auto firstRecord =
                std::find_if(split.lines.begin(), split.lines.end(),
                             [](const std::string& line) { return looksLikeRecord(line); });
            const bool junk = firstRecord != split.lines.begin();
            if (junk) {
                log::warn("save file: skipped {} line(s) of junk before the first record",
                          firstRecord - split.lines.begin());
                split.lines.erase(split.lines.begin(), firstRecord);
            }
            if (split.blankLines > 0)
                log::warn("save file: skipped {} blank line(s)", split.blankLines);
            if (split.damagedLines > 0)
                log::warn("save file: skipped {} damaged line(s)", split.damagedLines);
            if (split.lastLineUnterminated)
                log::warn("save file: the last line has no line end; read as it is");
            fileEndsOpen_ = split.lastLineUnterminated;
            const bool wholeFormat =
                !junk && !split.lines.empty() &&
                std::all_of(split.lines.begin(), split.lines.end(), looksLikeRecord);
            lines_ = std::move(split.lines);
            checkOwnFile(content, file.truncated, wholeFormat);
            break;
        }
    }
    loadRecords();
}

void SaveManager::checkOwnFile(std::string_view content, bool truncated, bool wholeFormat) {
    if (truncated) {
        // The last line read may be cut anywhere.
        if (!lines_.empty() && content.back() != '\n') lines_.pop_back();
        fileEndsOpen_ = false;
        keepAside_ = true;
        log::warn(
            "save file {} is over {} bytes, more than any save: read only its start; it is "
            "kept aside whole before the first save",
            saveFilePath_, kReadLimit);
        raiseNote("The file is too large; only its start was read.");
        return;
    }
    const bool blank = content.find_first_not_of(" \t\r\n") == std::string_view::npos;
    if (blank || wholeFormat ||
        std::any_of(lines_.begin(), lines_.end(),
                    [](const std::string& line) { return isOwnRecordLine(line); }))
        return;
    log::warn(
        "save file {} holds no record of this game; starting a new game and keeping the file "
        "aside before the first save",
        saveFilePath_);
    lines_.clear();
    fileEndsOpen_ = false;
    keepAside_ = true;
}

void SaveManager::checkDanglingLink() {
    if (!FileIo::isLink(saveFilePath_)) return;
    const std::string target = FileIo::linkTarget(saveFilePath_);
    const std::string folder = saveFilePath_.substr(0, saveFilePath_.rfind('/') + 1);
    if (liesInside(target, folder)) return;
    log::warn(
        "save file {} is a link to {}, outside the data folder, where nothing is yet; the link "
        "is kept aside before the first save",
        saveFilePath_, target);
    keepAside_ = true;
}

void SaveManager::loadRecords() {
    allSavedData_.clear();
    recordIndex_.clear();
    recordIndex_.reserve(lines_.size());
    allSavedData_.reserve(lines_.size());
    for (const std::string& line : lines_) {
        allSavedData_.push_back(parseLine(line));
        recordIndex_.pushBack(allSavedData_.back().ID);
        ObjectNumbers::game().reserveId(allSavedData_.back().ID);
    }
    rebuildLineIndex();
}

void SaveManager::raiseNote(std::string text) {
    note_ = std::move(text);
    ++noteCount_;
}

bool SaveManager::clearTheWay() {
    if (!keepAside_) return true;
    const std::string aside = io_->keepAside(saveFilePath_);
    if (aside.empty()) return false;
    keepAside_ = false;
    log::warn("kept {} as {}: it was no save of this game, or not all of it could be read",
              saveFilePath_, aside);
    raiseNote(fmt::format("The old file is kept as {}.", fileName(aside)));
    return true;
}

void SaveManager::AddToSavedData(const SaveData& new_data) {
    std::string line = toLine(new_data);
    if (!fitsOneLine(new_data, line)) {
        log::error("save record {} not saved: an ID or value holds \";\" or a line break",
                   new_data.ID);
        return;
    }
    // The record list decides between replacing and adding, the line index where to replace. After
    // a reset a record may still be held without a line, and saving it then writes nothing.
    if (recordIndex_.find(new_data.ID) != IdIndex::npos) {
        const std::size_t found = lineIndex_.find(new_data.ID);
        if (found == IdIndex::npos) return;
        std::string& stored = lines_[found];
        // An unchanged line needs no write unless an earlier one failed; then even an identical
        // save is used to try again.
        if (stored == line && !needsRewrite_) return;
        stored = std::move(line);
        changed();
        return;
    }
    allSavedData_.push_back(new_data);
    recordIndex_.pushBack(new_data.ID);
    lines_.push_back(std::move(line));
    lineIndex_.pushBack(new_data.ID);
    // The line is already in the image here, so when the append fails or has to wait, a rewrite of
    // the image includes it.
    appendLine(lines_.back());
}

bool SaveManager::TryGetSavedDataByID(std::string_view _id, SaveData& _data) const {
    const std::size_t found = recordIndex_.find(_id);
    if (found == IdIndex::npos) {
        _data = SaveData();
        return false;
    }
    _data = allSavedData_[found];
    return true;
}

std::vector<SaveData> SaveManager::GetDataByStrType(std::string_view _strType) const {
    std::vector<SaveData> result;
    for (const SaveData& record : allSavedData_)
        if (!record.Data.empty() && record.Data.front().textEquals(_strType))
            result.push_back(record);
    return result;
}

void SaveManager::DeleteData(std::string_view id) {
    const std::size_t record = recordIndex_.find(id);
    if (record == IdIndex::npos) return;
    // A held record may have no line left, after a reset for example; then only memory changes and
    // nothing is written.
    if (const std::size_t line = lineIndex_.find(id); line != IdIndex::npos) {
        // forget comes before both erasures because it reads the sequence number at this position
        // and compares later lines by their current positions.
        lineIndex_.forget(line, id, [&](std::size_t j) { return lineId(lines_[j]) == id; });
        lineIndex_.eraseAt(line);
        lines_.erase(lines_.begin() + std::ptrdiff_t(line));
        changed();
    }
    recordIndex_.forget(record, id, [&](std::size_t j) { return allSavedData_[j].ID == id; });
    recordIndex_.eraseAt(record);
    allSavedData_.erase(allSavedData_.begin() + std::ptrdiff_t(record));
}

void SaveManager::DeleteData(const std::vector<std::string>& ids) {
    // Lines are only flagged in the loop and removed together afterwards, so positions stay valid
    // throughout. With lines A, B, A and the IDs A, A, the first pass flags 0 and moves the index
    // to 2, the second flags 2, and B remains.
    std::vector<bool> removed(lines_.size(), false);
    bool any = false;
    for (const std::string& id : ids) {
        // The index already points past lines removed for an ID listed before.
        const std::size_t line = lineIndex_.find(id);
        if (line == IdIndex::npos) continue;
        lineIndex_.forget(line, id,
                          [&](std::size_t j) { return !removed[j] && lineId(lines_[j]) == id; });
        removed[line] = true;
        any = true;
    }
    // With nothing flagged but a failed write pending, the call goes on and serves as a retry.
    if (!any && !needsRewrite_) return;
    compactLines(removed);
    changed();
}

void SaveManager::ResetDataFile() {
    std::vector<std::string> kept;
    for (const char* id : kKeptByReset)
        if (const std::size_t line = lineIndex_.find(id); line != IdIndex::npos)
            kept.push_back(lines_[line]);
    // The comparison includes the order: a file that already holds just these lines in the reset
    // order is not written again.
    if (kept == lines_ && !needsRewrite_) return;
    lines_ = std::move(kept);
    // Few lines are left: indexing them afresh is cheaper than forgetting all the others.
    rebuildLineIndex();
    changed();
}

void SaveManager::DropRecords(const std::vector<bool>& dropped) {
    const auto isDropped = [&](std::size_t i) { return i < dropped.size() && dropped[i]; };
    std::vector<bool> lineDropped(lines_.size(), false);
    bool any = false;
    const bool aligned = lines_.size() == allSavedData_.size() && [&] {
        for (std::size_t i = 0; i < lines_.size(); ++i)
            if (lineId(lines_[i]) != allSavedData_[i].ID) return false;
        return true;
    }();
    if (aligned) {
        // Just read, record i is line i.
        for (std::size_t i = 0; i < lines_.size(); ++i)
            any = (lineDropped[i] = isDropped(i)) || any;
    } else {
        // Which occurrences of each ID go, counted in record order, then found in the lines.
        std::unordered_map<std::string_view, std::vector<bool>> occurrences;
        std::unordered_map<std::string_view, std::size_t> seen;
        for (std::size_t i = 0; i < allSavedData_.size(); ++i) {
            const std::string_view id = allSavedData_[i].ID;
            const std::size_t nth = seen[id]++;
            if (!isDropped(i)) continue;
            std::vector<bool>& flags = occurrences[id];
            flags.resize(std::max(flags.size(), nth + 1), false);
            flags[nth] = true;
            any = true;
        }
        seen.clear();
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            const std::string_view id = lineId(lines_[i]);
            const auto found = occurrences.find(id);
            const std::size_t nth = seen[id]++;
            lineDropped[i] =
                found != occurrences.end() && nth < found->second.size() && found->second[nth];
        }
    }
    if (!any) return;
    compactLines(lineDropped);
    rebuildLineIndex();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < allSavedData_.size(); ++i) {
        if (isDropped(i)) continue;
        if (kept != i) allSavedData_[kept] = std::move(allSavedData_[i]);
        ++kept;
    }
    allSavedData_.resize(kept);
    recordIndex_.clear();
    recordIndex_.reserve(allSavedData_.size());
    for (const SaveData& record : allSavedData_) recordIndex_.pushBack(record.ID);
    changed();
}

void SaveManager::beginEvent() {
    ++eventDepth_;
}

void SaveManager::endEvent() {
    // The checks run left to right: a call without an open event returns before the counter could
    // fall below zero, an inner event only lowers it, and an outermost event without changes
    // writes nothing.
    if (eventDepth_ == 0 || --eventDepth_ > 0 || !eventChanged_) return;
    eventChanged_ = false;
    writeImage();
}

bool SaveManager::flush() {
    // Inside an event the image may be half changed, so nothing is written and the result only
    // tells whether a failed write is pending.
    if (!needsRewrite_ || eventDepth_ > 0) return !needsRewrite_;
    return writeImage();
}

bool SaveManager::LineEditor(const std::string& filePath, const std::string& newText,
                             std::int32_t line_to_edit, bool deleteLine) {
    if (!deleteLine && newText.find_first_of("\n\r") != std::string::npos) {
        log::warn("line edit of {} refused: the new text holds a line break", filePath);
        return false;
    }
    if (line_to_edit < 0) {
        log::warn("line edit of {} refused: line {} does not exist", filePath, line_to_edit);
        return false;
    }
    const auto line = std::size_t(line_to_edit);
    // Only an exact match of the path text selects the image; any other path is read, edited and
    // replaced on disk without touching the store's state.
    if (filePath != saveFilePath_) return editForeignFile(filePath, newText, line, deleteLine);
    if (line >= lines_.size()) {
        log::warn("line edit of {} refused: line {} does not exist", filePath, line_to_edit);
        return false;
    }
    // Held records are not changed here, so look-ups keep returning the values from before the
    // edit.
    if (deleteLine)
        lines_.erase(lines_.begin() + std::ptrdiff_t(line));
    else
        lines_[line] = newText;
    // A rare tool that may change the line's ID: index the image afresh.
    rebuildLineIndex();
    return changed();
}

bool SaveManager::editForeignFile(const std::string& filePath, const std::string& newText,
                                  std::size_t line, bool deleteLine) const {
    FileIo::ReadResult file = io_->read(filePath);
    if (file.status != FileIo::ReadStatus::Ok) {
        log::warn("line edit of {} refused: the file cannot be read ({})", filePath,
                  file.status == FileIo::ReadStatus::Missing ? "missing" : file.error);
        return false;
    }
    // Blank lines and lines with zero bytes are dropped before counting, so line numbers refer to
    // the remaining lines, and the rewritten file no longer contains the dropped ones.
    std::vector<std::string> lines = splitLines(file.content).lines;
    if (line >= lines.size()) {
        log::warn("line edit of {} refused: line {} does not exist", filePath, line);
        return false;
    }
    if (deleteLine)
        lines.erase(lines.begin() + std::ptrdiff_t(line));
    else
        lines[line] = newText;
    return io_->replace(filePath, joinLines(lines));
}

void SaveManager::rebuildLineIndex() {
    lineIndex_.clear();
    lineIndex_.reserve(lines_.size());
    for (const std::string& line : lines_) lineIndex_.pushBack(lineId(line));
}

void SaveManager::compactLines(const std::vector<bool>& removed) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (removed[i]) continue;
        // Skips the move of a line onto itself, which could leave the string empty. Until the
        // first removed line, kept equals i.
        if (kept != i) lines_[kept] = std::move(lines_[i]);
        ++kept;
    }
    lines_.resize(kept);
    lineIndex_.compact(removed);
}

bool SaveManager::appendLine(const std::string& line) {
    if (readOnly_ || needsRewrite_ || keepAside_ || eventDepth_ > 0) return changed();
    // A last line without its line end would swallow the new record.
    const std::string text = (fileEndsOpen_ ? "\n" : "") + line + "\n";
    if (io_->append(saveFilePath_, text)) {
        fileEndsOpen_ = false;
        problem_ = SaveProblem::None;
        return true;
    }
    // The append may have left part of the line behind; a rewrite puts the file right.
    return writeImage();
}

// True inside an event means only that the change was noted; whether it reached the disk is known
// when the event ends.
bool SaveManager::changed() {
    if (eventDepth_ == 0) return writeImage();
    eventChanged_ = true;
    return true;
}

bool SaveManager::writeImage() {
    if (readOnly_) {
        if (!refusalLogged_)
            log::warn("save file {} not written, now or later: it could not be read at start",
                      saveFilePath_);
        refusalLogged_ = true;
        return false;
    }
    if (!clearTheWay()) {
        needsRewrite_ = true;
        problem_ = saveProblemOf(io_->lastError());
        return false;
    }
    joinLines(lines_, writeBuffer_);
    needsRewrite_ = !io_->replace(saveFilePath_, writeBuffer_);
    problem_ = needsRewrite_ ? saveProblemOf(io_->lastError()) : SaveProblem::None;
    if (!needsRewrite_) fileEndsOpen_ = false;
    return !needsRewrite_;
}

}  // namespace rf
