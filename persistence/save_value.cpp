#include "persistence/save_value.h"

#include <fmt/format.h>

namespace rf {

namespace {
// fmt ignores the locale unless asked, so the decimal point is always ".". A component that
// rounds to zero is written without a sign: "-0.00" would only puzzle whoever reads the file.
std::string formatComponent(float value, int decimals) {
    std::string s = fmt::format("{:.{}f}", value, decimals);
    if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

struct TextForm {
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(std::int32_t n) const { return fmt::format("{}", n); }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(const Vec3& v) const { return formatVec3(v); }
};
}  // namespace

std::string formatVec3(const Vec3& v, int decimals) {
    return "(" + formatComponent(v.x, decimals) + ", " + formatComponent(v.y, decimals) + ", " +
           formatComponent(v.z, decimals) + ")";
}

std::string SaveValue::text() const {
    return std::visit(TextForm{}, value_);
}

bool SaveValue::textEquals(std::string_view text) const {
    if (const std::string* s = asText()) return *s == text;
    return this->text() == text;
}

}  // namespace rf
