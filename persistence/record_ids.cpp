/*
 * Formats the kind strings and IDs that tie saved records to blocks, gems and charges: rockKind(2,
 * 3) gives "rock_2_3" and chargeId(5) gives "d_5".
 */
#include "persistence/record_ids.h"

#include <fmt/format.h>

namespace rf::records {

std::string rockKind(int columns, int rows) {
    return fmt::format("rock_{}_{}", columns, rows);
}

std::string gemKind(std::string_view kindName) {
    return fmt::format("gem_{}", kindName);
}

std::string objectId(std::int32_t number) {
    return fmt::format("{}", number);
}

std::string chargeId(std::int32_t number) {
    return fmt::format("{}{}", kChargeIdPrefix, number);
}

}  // namespace rf::records
