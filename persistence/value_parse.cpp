/*
 * Turns save text into numbers and flags: each parser trims its input, converts it without regard
 * to the user's locale and accepts it only if nothing is left over.
 */
#include "persistence/value_parse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

namespace rf {

std::string_view trimSpaces(std::string_view text) {
    constexpr std::string_view kSpaces = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kSpaces);
    return text.substr(first, last - first + 1);
}

std::optional<std::int32_t> parseInt(std::string_view text) {
    text = trimSpaces(text);
    // from_chars takes "-" but not "+".
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12abc" would give 12; comparing
    // end with the end of the text rejects it. Overflow arrives through ec.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return {};
    return value;
}

std::optional<bool> parseBool(std::string_view text) {
    text = trimSpaces(text);
    // The word must be given in lower case, as only the letters of the text are folded.
    auto equalsIgnoringCase = [&](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            char c = text[i];
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
            if (c != word[i]) return false;
        }
        return true;
    };
    if (equalsIgnoringCase("true")) return true;
    if (equalsIgnoringCase("false")) return false;
    return {};
}

std::optional<float> parseFloat(std::string_view text) {
    text = trimSpaces(text);
    if (text.empty()) return {};
    // A stream with the classic locale, because floating-point from_chars is missing from the
    // web build's standard library and strtod follows the C locale.
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    double value = 0;
    in >> value;
    // The stream must be used up: "1.5x" reads 1.5 and leaves the x, so it is refused.
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) return {};
    // Checked while the value is still a double, because converting one beyond float's range is
    // undefined; 1e39 stops here.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return {};
    return float(value);
}

}  // namespace rf
