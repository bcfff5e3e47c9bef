/*
 * Adds up a resumed level's save records to see whether its gems are all accounted for. kindOf()
 * decides which records are gems, and their worth comes from the price of each kind, while the
 * shop's record gives the money sold. whyGemsAreRespawned() compares these sums with the level's
 * total and returns the reason as text for the log.
 */
#include "gems/saved_gems.h"

#include <fmt/format.h>

#include <limits>

#include "gems/gem_type.h"
#include "gems/record_number.h"
#include "persistence/record_ids.h"

namespace rf {

namespace {
std::optional<GemType> kindOf(const SaveData& record) {
    const SaveValue* first = record.value(0);
    if (!first) return std::nullopt;
    const std::string text = first->text();
    if (text.rfind("gem_", 0) != 0) return std::nullopt;
    for (int n = 1; n <= kGemTypeCount; ++n) {
        const auto kind = static_cast<GemType>(n);
        // The whole text must match, so one that merely starts like a gem's is not counted.
        if (text == gemKindText(kind)) return kind;
    }
    return std::nullopt;
}
}  // namespace

bool isGemRecord(const SaveData& record) {
    return kindOf(record).has_value();
}

std::int64_t savedGemMoney(const std::vector<SaveData>& records) {
    std::int64_t sum = 0;
    for (const SaveData& record : records)
        if (const auto kind = kindOf(record)) sum += gemPrice(*kind);
    return sum;
}

std::int64_t savedShopMoney(const std::vector<SaveData>& records) {
    for (const SaveData& record : records) {
        if (record.GetID() != records::kGemShop) continue;
        const SaveValue* money = record.value(0);
        const auto n =
            money ? parseRecordNumber(money->text(), 0, std::numeric_limits<std::int32_t>::max())
                  : std::nullopt;
        // The first shop record decides; text that is no number counts as 0, and a negative number
        // is raised to 0.
        return n ? n->value : 0;
    }
    return 0;
}

std::optional<std::string> whyGemsAreRespawned(std::int32_t total, std::int32_t budget,
                                               std::int64_t inFile, std::int64_t sold) {
    if (total < 0) return std::nullopt;
    if (total == 0 && budget > 0)
        return fmt::format(
            "the level's total is 0 with a budget of {} (its gems were never "
            "written whole)",
            budget);
    // With a total of 500, 300 in the file and 150 sold fall short by 50; a sum above the total
    // passes.
    if (total > 0 && inFile + sold < total)
        return fmt::format("its gems ({} in the file, {} sold) fall short of the total {}", inFile,
                           sold, total);
    return std::nullopt;
}

}  // namespace rf
