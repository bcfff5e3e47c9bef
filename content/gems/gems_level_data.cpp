/*
 * Reads the gem and economy settings from a parsed level file. Each parser fetches its section,
 * then reads every field through integer, which checks type and range; a missing section or key
 * falls back to a default. A bad value ends in fail, which throws, so a caller never gets a
 * half-filled result.
 */
#include "content/gems/gems_level_data.h"

#include <fmt/format.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "content/wall/wall_level_data.h"
#include "gems/gem_release.h"
#include "gems/gem_type.h"

namespace rf::content {

namespace {

using Json = nlohmann::json;

[[noreturn]] void fail(const std::string& source, const std::string& field,
                       const std::string& what) {
    throw LevelDataError(fmt::format("level data {}: {}: {}", source, field, what));
}

std::int32_t integer(const Json& section, const char* section_name, const char* key,
                     std::int32_t fallback, std::int32_t min, std::int32_t max,
                     const std::string& source) {
    const auto it = section.find(key);
    const std::string field = std::string(section_name) + "." + key;
    if (it == section.end()) return fallback;
    if (!it->is_number_integer()) fail(source, field, "must be a whole number");
    // Read as 64 bits and narrowed only after the range check, so 3000000000 is refused instead of
    // wrapping to a negative number.
    const auto v = it->get<long long>();
    if (v < min || v > max)
        fail(source, field, fmt::format("must lie between {} and {}", min, max));
    return std::int32_t(v);
}

const Json& section(const Json& level, const char* name, const std::string& source) {
    // Static because a reference to it is returned; a local object would be gone by the time the
    // caller reads it.
    static const Json empty = Json::object();
    const auto it = level.find(name);
    if (it == level.end()) return empty;
    if (!it->is_object()) fail(source, name, "must be an object");
    return *it;
}

constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

}  // namespace

GemsLevelData parseGemsLevelData(const Json& level, const std::string& source) {
    const Json& gems = section(level, "gems", source);
    GemsLevelData d;
    d.gemMoney = integer(gems, "gems", "gem_money", d.gemMoney, 0, kMaxInt, source);
    d.targetedCount =
        integer(gems, "gems", "targeted_count", d.targetedCount, 1, kGemTypeCount, source);
    d.minChance = integer(gems, "gems", "min_chance", d.minChance, 0, 100, source);
    // min_chance must be read first, as it is the lower limit here. The upper limit is 101 because
    // the bound is excluded: 101 lets the percentage reach 100.
    d.maxChance = integer(gems, "gems", "max_chance", d.maxChance, d.minChance, 101, source);
    // Needs both the budget and the kind count, so it runs after they are read.
    if (budgetCanOutgrowKinds(d.gemMoney, 1, d.targetedCount))
        fail(source, "gems.gem_money",
             fmt::format("{} can give one rock a gem of 10000, but only {} kinds are in play; "
                         "lower the budget below 10000 or put all 21 kinds in play",
                         d.gemMoney, d.targetedCount));
    return d;
}

EconomyLevelData parseEconomyLevelData(const Json& level, const std::string& source) {
    const Json& economy = section(level, "economy", source);
    EconomyLevelData d;
    d.startingMoney = integer(economy, "economy", "starting_money", 0, 0, kMaxInt, source);
    return d;
}

}  // namespace rf::content
