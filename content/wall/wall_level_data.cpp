/*
 * Turns a level's JSON into a WallLevelData or throws a LevelDataError. The file is opened and
 * parsed first; then each field is read through a Reader, which checks type and range, and the
 * fields are checked against one another. The order counts: the grid size and the main templates
 * must be known before the fill templates, the fit and the charges can be judged. The result is
 * returned only after the last check, so a caller never gets a half-read level.
 */
#include "content/wall/wall_level_data.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "content/wall/charge_layouts.h"
#include "platform/core/color_json.h"
#include "platform/core/json_number.h"
#include "wall/difficulty.h"

namespace rf::content {

namespace {

using Json = nlohmann::json;

// Reads single fields of the "wall" object and reports every refusal through `fail`, so all
// messages have the same form. It keeps a reference to the JSON object, which must outlive it, but
// its own copy of the source name.
class Reader {
public:
    Reader(const Json& wall, std::string source) : wall_(wall), source_(std::move(source)) {}

    // Being noreturn, it lets callers use a pointer straight after the check that would have
    // failed on null.
    [[noreturn]] void fail(const std::string& field, const std::string& what) const {
        throw LevelDataError(fmt::format("level data {}: wall.{}: {}", source_, field, what));
    }

    // A key whose value is null still counts as present, so it fails its type check instead of
    // taking the fallback.
    const Json* find(const char* key) const {
        auto it = wall_.find(key);
        return it == wall_.end() ? nullptr : &*it;
    }

    int integer(const char* key, int fallback, int min, int max) const {
        const Json* j = find(key);
        if (!j) return fallback;
        return integerValue(*j, key, min, max);
    }

    int integerValue(const Json& j, const std::string& field, int min, int max) const {
        // A number written as 8.0 is refused as well, because the parser stores it as floating
        // point.
        if (!j.is_number_integer()) fail(field, "must be a whole number");
        // The range is checked in the wider type before narrowing: 3000000000 is refused, where an
        // int conversion first could have turned it into some other number.
        const auto v = j.get<long long>();
        if (v < min || v > max) fail(field, fmt::format("must lie between {} and {}", min, max));
        return int(v);
    }

    Vec3 vector(const char* key, const Vec3& fallback) const {
        const Json* j = find(key);
        if (!j) return fallback;
        if (!j->is_array() || j->size() != 3) fail(key, "must be an array of three numbers");
        Vec3 v;
        for (int i = 0; i < 3; ++i) v[i] = number((*j)[std::size_t(i)], key);
        return v;
    }

    // A JSON exception from the conversion does not say which field was meant, so it is replaced
    // by an error that does.
    float number(const Json& j, const std::string& field) const {
        try {
            return finiteFloat(j);
        } catch (const Json::exception&) {
            fail(field, "must be a finite number");
        }
    }

    // Returns a reference into the document, not a copy. `field` names the entry, so a missing
    // member is reported as, say, "wall.rocks[1]: has no cols".
    const Json& required(const Json& object, const char* key, const std::string& field) const {
        auto it = object.find(key);
        if (it == object.end()) fail(field, fmt::format("has no {}", key));
        return *it;
    }

    // Unlike the numeric fields, a template list has no fallback and must be there. Entries keep
    // their order, and errors carry the index: a cols of 0 in the second rock is reported at
    // "wall.rocks[1].cols".
    std::vector<RockTemplateData> templates(const char* key) const {
        const Json* j = find(key);
        if (!j || !j->is_array() || j->empty()) fail(key, "must be a non-empty array of templates");
        std::vector<RockTemplateData> out;
        for (std::size_t i = 0; i < j->size(); ++i) {
            const Json& t = (*j)[i];
            const std::string field = fmt::format("{}[{}]", key, i);
            if (!t.is_object()) fail(field, "must be an object with cols, rows and chance");
            RockTemplateData d;
            d.cols = integerValue(required(t, "cols", field), field + ".cols", 1, kMaxWallCells);
            d.rows = integerValue(required(t, "rows", field), field + ".rows", 1, kMaxWallCells);
            d.chance = number(required(t, "chance", field), field + ".chance");
            // A chance of exactly 0 passes, and such a main template still counts among the sizes
            // that can be rebuilt.
            if (d.chance < 0.0f) fail(field + ".chance", "must not be negative");
            out.push_back(d);
        }
        return out;
    }

private:
    const Json& wall_;
    std::string source_;
};

}  // namespace

WallLevelData parseWallLevelData(const nlohmann::json& level, const std::string& source) {
    // The order of the tests matters: on a const document, operator[] may only be used with a key
    // that exists.
    if (!level.is_object() || !level.contains("wall") || !level["wall"].is_object())
        throw LevelDataError(fmt::format("level data {}: has no \"wall\" object", source));
    const Reader in(level["wall"], source);
    WallLevelData d;
    // The struct's own defaults serve as fallbacks, so leaving out "rows" keeps 8.
    d.rows = in.integer("rows", d.rows, 1, kMaxWallCells);
    d.cols = in.integer("cols", d.cols, 1, kMaxWallCells);
    d.cellSize = in.vector("cell_size", d.cellSize);
    for (int i = 0; i < 3; ++i)
        if (d.cellSize[i] <= 0.0f) in.fail("cell_size", "every side must be positive");
    d.startPoint = in.vector("start_point", d.startPoint);
    // The fill loop repeats passes of this many attempts until no cell is free.
    d.rocksCount = in.integer("rocks_count", d.rocksCount, 1, 1 << 24);
    d.dynamiteCount = in.integer("dynamite_count", d.dynamiteCount, 0, 1 << 16);
    d.rocks = in.templates("rocks");
    d.additionalRocks = in.templates("additional_rocks");

    // The sizes of the main templates, also used for the fill templates and charges below. Width
    // and height are kept apart: 1 by 2 and 2 by 1 are different sizes.
    std::set<std::pair<int, int>> mainSizes;
    for (std::size_t i = 0; i < d.rocks.size(); ++i) {
        const RockTemplateData& t = d.rocks[i];
        const std::string field = fmt::format("rocks[{}]", i);
        if (!mainSizes.insert({t.cols, t.rows}).second)
            in.fail(field, fmt::format("a second main template of {} by {} cells would rebuild "
                                       "every saved block of that size twice",
                                       t.cols, t.rows));
    }
    bool closesOneCell = false;
    for (std::size_t i = 0; i < d.additionalRocks.size(); ++i) {
        const RockTemplateData& t = d.additionalRocks[i];
        // The next check wants a main template of the same size, so in effect a level needs a 1 by
        // 1 template in both lists.
        if (t.cols == 1 && t.rows == 1 && t.chance > 0.0f) closesOneCell = true;
        if (!mainSizes.count({t.cols, t.rows}))
            in.fail(fmt::format("additional_rocks[{}]", i),
                    fmt::format("no main template of {} by {} cells; its blocks could not be "
                                "rebuilt from the save file",
                                t.cols, t.rows));
    }
    if (!closesOneCell)
        in.fail("additional_rocks",
                "needs a 1 by 1 template with a chance above 0, or the holes can never be closed");
    // The grid's rows count cells along x, so a template's width is compared with rows and its
    // height with cols. On a grid of 8 rows and 14 cols a template 10 wide is refused, while one
    // 10 high fits.
    for (const auto& list : {d.rocks, d.additionalRocks})
        for (const RockTemplateData& t : list)
            if (t.cols > d.rows || t.rows > d.cols)
                in.fail("rocks", fmt::format("a {} by {} template does not fit a grid of {} by {}",
                                             t.cols, t.rows, d.rows, d.cols));

    if (const nlohmann::json* charges = in.find("charges")) {
        if (!charges->is_array()) in.fail("charges", "must be an array of layout numbers");
        const int layoutCount = int(chargeLayouts().size());
        for (std::size_t i = 0; i < charges->size(); ++i) {
            const int index =
                in.integerValue((*charges)[i], fmt::format("charges[{}]", i), 0, layoutCount - 1);
            // Every block of the layout needs a main template of its size. Layout 2 has a lintel 2
            // wide and 1 high, so it needs a 2 by 1 template besides the 1 by 1.
            for (const ChargeBlock& b : chargeLayouts()[std::size_t(index)].blocks)
                if (!mainSizes.count({b.cols, b.rows}))
                    in.fail(fmt::format("charges[{}]", i),
                            fmt::format("layout {} has a {} by {} block and no main template of "
                                        "that size rebuilds it",
                                        index, b.cols, b.rows));
            // Repeated numbers are kept: [0, 0, 2] gives three entries.
            d.charges.push_back(index);
        }
    }
    // The count defaults to 2, so a level that names neither the count nor any charges is refused;
    // one without charges must set the count to 0.
    if (d.dynamiteCount > 0 && d.charges.empty())
        in.fail("charges", "dynamite_count is above 0 but no layout is in play");

    const nlohmann::json* chances = in.find("difficulty_chances");
    if (!chances || !chances->is_array())
        in.fail("difficulty_chances", "must be an array of percentages");
    // A shorter list passes and keeps its length. The entries are not added up, so they need not
    // total 100.
    if (chances->size() > std::size_t(kDifficultyCount))
        in.fail("difficulty_chances", fmt::format("has {} entries; there are only {} hardness "
                                                  "levels",
                                                  chances->size(), kDifficultyCount));
    for (std::size_t i = 0; i < chances->size(); ++i)
        d.difficultyChances.push_back(
            in.integerValue((*chances)[i], fmt::format("difficulty_chances[{}]", i), 0, 100));

    // Without this key the optional stays empty, and makeRockMaterials falls back to its built-in
    // palette.
    if (const nlohmann::json* colors = in.find("colors")) {
        if (!colors->is_array() || colors->size() != 7)
            in.fail("colors", "must list seven colours, softest rock first");
        std::array<Color, 7> c;
        for (std::size_t i = 0; i < 7; ++i) {
            try {
                c[i] = (*colors)[i].get<Color>();
            } catch (const nlohmann::json::exception& e) {
                in.fail(fmt::format("colors[{}]", i), e.what());
            }
        }
        // Set only after all seven have been converted.
        d.colors = c;
    }
    return d;
}

WallLevelData loadWallLevelData(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw LevelDataError(fmt::format("level data {}: cannot be read", path));
    nlohmann::json doc;
    try {
        // An empty file ends in the handler below too, since the parser throws on it; the path is
        // added there because the parser sees only a stream.
        doc = nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw LevelDataError(fmt::format("level data {}: {}", path, e.what()));
    }
    return parseWallLevelData(doc, path);
}

// Only puts the path together, without looking for the file: root "game" and index 1 give
// "game/content/levels/level1.json".
std::string levelDataPath(const std::string& root, int sceneIndex) {
    return fmt::format("{}/content/levels/level{}.json", root, sceneIndex);
}

}  // namespace rf::content
