#include "gems/saved_gems.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <string>

#include "gems/gem_type.h"
#include "gems/pass_mark.h"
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

SavedGemsMend mendOfSavedGems(std::optional<std::int32_t> total, std::int32_t budget,
                              std::size_t gemRecords, std::int64_t restored, std::int64_t sold) {
    using Kind = SavedGemsMend::Kind;
    const std::int64_t account =
        std::min<std::int64_t>(restored + sold, std::numeric_limits<std::int32_t>::max());
    if (account == 0 && budget > 0) {
        if (gemRecords == 0 && total == 0)
            return {Kind::Draw, 0,
                    fmt::format("the level's total is 0 with a budget of {} and no gem records "
                                "(its gems were never written)",
                                budget)};
        return {Kind::Draw, 0,
                fmt::format("none of its {} gem records can be restored and nothing was sold "
                            "(a total of {})",
                            gemRecords, total ? std::to_string(*total) : "that does not parse")};
    }
    if (!total)
        return {Kind::Retotal, std::int32_t(account),
                fmt::format("its total does not parse; taken from the gems restored ({}) and "
                            "sold ({}): {}",
                            restored, sold, account)};
    if (*total == 0 && account > 0)
        return {Kind::Retotal, std::int32_t(account),
                fmt::format("its total is 0; taken from the gems restored ({}) and sold ({}): {}",
                            restored, sold, account)};
    // The pass mark as the player counts it (account is clamped to 32 bits above).
    if (account == *total || passesLevel(std::int32_t(account), *total)) return {};
    return {Kind::Retotal, std::int32_t(account),
            fmt::format("its gems ({} restored, {} sold) can no longer pass the total {}; the "
                        "total becomes {}",
                        restored, sold, *total, account)};
}

}  // namespace rf
