/*
 * Parses a signed decimal number digit by digit and clamps it into the caller's range, so that
 * text of any length gives a number or nothing, without overflow.
 */
#include "gems/record_number.h"

#include "persistence/value_parse.h"

namespace rf {

std::optional<RecordNumber> parseRecordNumber(std::string_view text, std::int32_t min,
                                              std::int32_t max) {
    std::string_view t = trimSpaces(text);
    bool negative = false;
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
        negative = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty()) return std::nullopt;
    // Accumulate up to a bound past every 32-bit value, so that any length of digits saturates.
    constexpr std::int64_t kSaturated = std::int64_t(1) << 40;
    std::int64_t magnitude = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return std::nullopt;
        // The last step starts below 2^40 and ends below 1.1e13, well inside 64 bits; later digits
        // are still checked but no longer counted.
        if (magnitude < kSaturated) magnitude = magnitude * 10 + (c - '0');
    }
    const std::int64_t number = negative ? -magnitude : magnitude;
    if (number < min) return RecordNumber{min, true};
    if (number > max) return RecordNumber{max, true};
    return RecordNumber{std::int32_t(number), false};
}

}  // namespace rf
