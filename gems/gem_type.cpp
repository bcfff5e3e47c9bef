/*
 * Keeps the name and price of each gem kind in one table and converts between kinds, numbers and
 * names. A kind's number is its row index plus one, and lookups, parsing and the price table all
 * depend on that.
 */
#include "gems/gem_type.h"

#include <array>

#include "persistence/value_parse.h"

namespace rf {

namespace {

struct KindRow {
    std::string_view name;
    std::int32_t price;
};

// Rows must stay in enum order and rise in price, because releaseGems looks for a share between
// the prices of two neighbours.
constexpr std::array<KindRow, kGemTypeCount> kKinds = {{
    {"Red_Small", 10},     {"Red_Medium", 20},     {"Red_Large", 30},      {"Green_Small", 50},
    {"Green_Medium", 70},  {"Green_Large", 100},   {"Yellow_Small", 150},  {"Yellow_Medium", 200},
    {"Yellow_Large", 300}, {"Purple_Small", 400},  {"Purple_Medium", 550}, {"Purple_Large", 800},
    {"White_Small", 1000}, {"White_Medium", 1500}, {"White_Large", 2000},  {"Blue_Small", 2500},
    {"Blue_Medium", 3500}, {"Blue_Large", 5000},   {"Pink_Small", 6000},   {"Pink_Medium", 8000},
    {"Pink_Large", 10000},
}};

// The kind must be numbered 1 to 21, as the index is used unchecked; Green_Small, number 4, reads
// row 3.
const KindRow& row(GemType t) {
    return kKinds[std::size_t(gemNumber(t) - 1)];
}

}  // namespace

std::string_view gemTypeName(GemType t) {
    return row(t).name;
}

std::int32_t gemPrice(GemType t) {
    return row(t).price;
}

std::string gemKindText(GemType t) {
    return "gem_" + std::string(gemTypeName(t));
}

std::optional<GemType> parseGemType(std::string_view text) {
    // Numbers are tried first and never fall through to the names: "7" gives Yellow_Small, "22"
    // gives nothing.
    if (const auto number = parseInt(text)) {
        if (*number >= 1 && *number <= kGemTypeCount) return static_cast<GemType>(*number);
        return std::nullopt;
    }
    const std::string_view name = trimSpaces(text);
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        if (kKinds[i].name == name) return static_cast<GemType>(i + 1);
    return std::nullopt;
}

std::map<GemType, std::int32_t> makePriceTable() {
    std::map<GemType, std::int32_t> table;
    // Keys are made in rising order, which keeps the end hint right for each insertion.
    for (std::size_t i = 0; i < kKinds.size(); ++i)
        table.emplace_hint(table.end(), static_cast<GemType>(i + 1), kKinds[i].price);
    return table;
}

}  // namespace rf
