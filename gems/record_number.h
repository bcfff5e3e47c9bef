#pragma once
// Whole numbers read back from save records for values that must lie in a range (upgrade
// levels, money, scene numbers). A damaged file may hold anything: a number out of range comes
// back as the nearest value inside it, so that a player keeps as much of the game as can be
// trusted, and text that is no number at all comes back empty for the owner's default.
#include <cstdint>
#include <optional>
#include <string_view>

namespace rf {

struct RecordNumber {
    std::int32_t value = 0;
    bool clamped = false;  // the text held a number outside [min, max]
};

// Decimal digits with an optional sign and spaces around them, of any length.
std::optional<RecordNumber> parseRecordNumber(std::string_view text, std::int32_t min,
                                              std::int32_t max);

}  // namespace rf
