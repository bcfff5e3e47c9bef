#pragma once
// Parsers for the text forms of save values. Owners read their records with these and fall back
// to their defaults when a value does not parse: a damaged record must never crash the game.
#include <cstdint>
#include <optional>
#include <string_view>

namespace rf {

// Plain decimal with an optional sign, spaces around it allowed; empty when the text is not a
// number or does not fit 32 bits.
std::optional<std::int32_t> parseInt(std::string_view text);
// "True" or "False" in any letter case, spaces around it allowed.
std::optional<bool> parseBool(std::string_view text);
// A finite decimal number that fits a float, "." as the decimal point whatever the locale.
std::optional<float> parseFloat(std::string_view text);

// Spaces, tabs and line breaks stripped from both ends.
std::string_view trimSpaces(std::string_view text);

}  // namespace rf
