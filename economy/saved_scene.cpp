/*
 * Reads the scene at position 2 of the record: "3" gives scene 3 and sound, while "5" or plain
 * words give scene 1 and not sound.
 */
#include "economy/saved_scene.h"

#include "persistence/value_parse.h"

namespace rf {

SavedScene savedLevelScene(const SaveData& record) {
    const SaveValue* value = record.value(2);
    const auto index = value ? parseInt(value->text()) : std::nullopt;
    if (!index || *index < kFirstLevelScene || *index > kLastLevelScene) return {};
    return {*index, true};
}

}  // namespace rf
