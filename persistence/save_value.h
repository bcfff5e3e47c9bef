#pragma once
// One value of a save record. Owners hand the store typed values; the file only ever holds their
// text forms, so every value read back from the file is text and the owner parses it again.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/math.h"

namespace rf {

class SaveValue {
public:
    // Text, also text the owner has already rendered in its own format: written unchanged.
    SaveValue() = default;
    SaveValue(std::string text) : value_(std::move(text)) {}
    SaveValue(std::string_view text) : value_(std::string(text)) {}
    SaveValue(const char* text) : value_(std::string(text)) {}
    SaveValue(std::int32_t number) : value_(number) {}
    SaveValue(bool flag) : value_(flag) {}
    SaveValue(const Vec3& vector) : value_(vector) {}
    // Other numbers must be converted by the owner, so that no value changes type silently.
    template <class T>
    SaveValue(T) = delete;

    // The form written to the save file: text as it is, integers in plain decimal, "True" or
    // "False", vectors as "(x, y, z)" with two decimals and "." whatever the locale.
    std::string text() const;
    // True when the text form equals `text`, without building it for text values.
    bool textEquals(std::string_view text) const;

    const std::string* asText() const { return std::get_if<std::string>(&value_); }
    bool operator==(const SaveValue&) const = default;

private:
    std::variant<std::string, std::int32_t, bool, Vec3> value_;
};

// "(x, y, z)" with `decimals` decimals per component and "." as the decimal point.
std::string formatVec3(const Vec3& v, int decimals = 2);

}  // namespace rf
