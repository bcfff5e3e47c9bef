#include "persistence/save_recognition.h"

#include <algorithm>

#include "persistence/record_ids.h"
#include "persistence/save_line.h"

namespace rf {

namespace {
bool isNumber(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view firstValue(std::string_view line) {
    const std::size_t start = line.find(';');
    if (start == std::string_view::npos) return {};
    const std::string_view rest = line.substr(start + 1);
    return rest.substr(0, rest.find(';'));
}
}  // namespace

bool isOwnRecordLine(std::string_view line) {
    if (line.find(';') == std::string_view::npos) return false;
    const std::string_view id = lineId(line);
    for (const std::string_view singleton :
         {records::kPlayerStats, records::kGameManager, records::kTray, records::kGemShop,
          records::kGemsController, records::kEnviormentManager})
        if (id == singleton) return true;
    const std::string_view kind = firstValue(line);
    if (isNumber(id)) return kind.starts_with("rock_") || kind.starts_with("gem_");
    return id.starts_with(records::kChargeIdPrefix) &&
           isNumber(id.substr(records::kChargeIdPrefix.size())) && kind == records::kDynamiteKind;
}

}  // namespace rf
