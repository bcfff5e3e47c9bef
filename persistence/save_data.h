#pragma once
// One save record: the ID that keys it and its values in order, numbered from 0 after the ID.
#include <string>
#include <vector>

#include "persistence/save_value.h"

namespace rf {

class SaveData {
public:
    SaveData() = default;
    SaveData(std::string id, std::vector<SaveValue> data)
        : ID(std::move(id)), Data(std::move(data)) {}

    const std::string& GetID() const { return ID; }
    std::vector<SaveValue>& GetData() { return Data; }
    const std::vector<SaveValue>& GetData() const { return Data; }

    // The value at `index` as text, or nullptr when the record has no such value.
    const SaveValue* value(std::size_t index) const {
        return index < Data.size() ? &Data[index] : nullptr;
    }

    bool operator==(const SaveData&) const = default;

    std::string ID;
    std::vector<SaveValue> Data;
};

}  // namespace rf
