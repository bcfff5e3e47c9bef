#pragma once
// The contract of every object that keeps a record in the save file.
#include <string>

#include "persistence/save_data.h"

namespace rf {

class ISaveAble {
public:
    virtual ~ISaveAble() = default;

    // The ID of the object's record.
    virtual std::string ID() const = 0;
    // Builds the whole record from the current state and hands it to SaveManager::AddToSavedData.
    virtual void SaveVariables() = 0;
    // Takes over the record's ID and restores the state from its values. Returns false when a
    // value does not parse; the object has then kept its defaults, and the caller can log the
    // record or build the object afresh.
    virtual bool LoadVariables(const SaveData& saved_data) = 0;
};

}  // namespace rf
