#pragma once
// A temporary folder made the game's data folder for the life of the object: the save store of a
// scene built meanwhile reads and writes its save file there. The data folder set before comes
// back at the end, and the folder goes with everything in it.
//
// As a fixture member it outlives TearDown, so a fixture that resets the engine there has its
// scenes gone before their folder is.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/data_folder.h"
#include "tests/support/temp_folder.h"

namespace rf::test {

class TempDataFolder {
public:
    explicit TempDataFolder(const std::string& prefix = "rf_data") : folder_(prefix) {
        if (!setDataFolder(folder_.path()))
            throw std::runtime_error("cannot use " + folder_.path() + " as the data folder");
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;
    ~TempDataFolder() { setDataFolder(previous_); }

    const std::string& path() const { return folder_.path(); }
    std::string file(const std::string& name) const { return folder_.file(name); }

    // The save store's file, which the game names on its own.
    std::string savePath() const { return file("save_data.data"); }
    std::string saveText() const { return readWhole(savePath()); }
    std::vector<std::string> saveLines() const { return fileLines(savePath()); }
    void writeSave(const std::string& text) const { writeWhole(savePath(), text); }

private:
    std::string previous_ = dataFolder();
    TempFolder folder_;
};

}  // namespace rf::test
