#pragma once
// Gem kinds: seven colours times three sizes, numbered 1 (Red_Small) to 21 (Pink_Large), each
// with a fixed price. Prices rise strictly with the number.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace rf {

enum class GemType : std::int32_t {
    Red_Small = 1,
    Red_Medium,
    Red_Large,
    Green_Small,
    Green_Medium,
    Green_Large,
    Yellow_Small,
    Yellow_Medium,
    Yellow_Large,
    Purple_Small,
    Purple_Medium,
    Purple_Large,
    White_Small,
    White_Medium,
    White_Large,
    Blue_Small,
    Blue_Medium,
    Blue_Large,
    Pink_Small,
    Pink_Medium,
    Pink_Large,
};

inline constexpr int kGemTypeCount = 21;

constexpr std::int32_t gemNumber(GemType t) {
    return static_cast<std::int32_t>(t);
}
// 0 red, 1 green, 2 yellow, 3 purple, 4 white, 5 blue, 6 pink.
constexpr int gemColourIndex(GemType t) {
    return (gemNumber(t) - 1) / 3;
}
// 0 small, 1 medium, 2 large.
constexpr int gemSizeIndex(GemType t) {
    return (gemNumber(t) - 1) % 3;
}
constexpr bool isLargeGem(GemType t) {
    return gemNumber(t) % 3 == 0;
}

// The kind's name as written in the save file, e.g. "Yellow_Small".
std::string_view gemTypeName(GemType t);
// The price of the kind, 10 to 10000.
std::int32_t gemPrice(GemType t);
// "gem_" followed by the kind's name: the kind text of gem records.
std::string gemKindText(GemType t);
// The kind named by its number ("7") or its name ("Yellow_Small"); empty for anything else.
std::optional<GemType> parseGemType(std::string_view text);

// The price table in kind order: the entry at position i is the kind numbered i + 1.
std::map<GemType, std::int32_t> makePriceTable();

}  // namespace rf
