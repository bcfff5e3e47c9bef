#pragma once
// The level data check: a level data file read the way its level scene reads it, part by part,
// then the checks across parts (the zones against the wall the miner climbs). The game runs it
// on every level at start-up, so a broken file is a clear error then and not in the middle of a
// level change. Refusals are LevelDataErrors naming the file and the field.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace rf::content {

void checkLevelData(const nlohmann::json& level, const std::string& source);
// Reads the file first; a file that cannot be read or is no JSON is refused as well.
void checkLevelFile(const std::string& path);
// The parsed document of a level data file, refused as above when it cannot be read.
nlohmann::json readLevelFile(const std::string& path);

}  // namespace rf::content
