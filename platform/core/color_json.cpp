/*
 * Converts colours to and from JSON through the two functions nlohmann::json finds by
 * argument-dependent lookup. from_json sends a string to fromHex and an array through finiteFloat
 * component by component. The target is assigned only once the whole value has been read, so a
 * throw leaves it as it was.
 */
#include "platform/core/color_json.h"

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/json_number.h"

namespace rf {

namespace {

using nlohmann::json;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color fromHex(const json& j) {
    const std::string& text = j.get_ref<const std::string&>();
    // With 6 or 8 digits after the '#', the loop below can read them in pairs without passing the
    // end.
    const bool sizeOk = text.size() == 7 || text.size() == 9;
    if (!sizeOk || text[0] != '#') {
        throw json::other_error::create(501, "colour \"" + text + "\" is not #RRGGBB or #RRGGBBAA",
                                        &j);
    }
    // Alpha keeps its 1 when the text has only three pairs: "#FF8000" gives 255, 128 and 0, so 1,
    // about 0.502 and 0.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        const int hi = hexDigit(text[i]);
        const int lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) {
            throw json::other_error::create(501, "colour \"" + text + "\" has a non-hex digit", &j);
        }
        channels[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

void to_json(json& j, const Color& c) {
    j = json::array({c.r, c.g, c.b, c.a});
}

void from_json(const json& j, Color& c) {
    if (j.is_string()) {
        c = fromHex(j);
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) {
        throw json::type_error::create(302, "a colour is a hex string or 3 or 4 numbers", &j);
    }
    c = Color(finiteFloat(j[0]), finiteFloat(j[1]), finiteFloat(j[2]),
              j.size() == 4 ? finiteFloat(j[3]) : 1.0f);
}

}  // namespace rf
