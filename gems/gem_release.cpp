/*
 * Turns a money budget into gems using plain numbers and random draws. chooseGemRocks picks rock
 * indices, splitGemBudget makes uneven shares, and releaseGems turns one share into a list of
 * kinds. budgetCanOutgrowKinds repeats the split's cap of a tenth of the budget, so a change to
 * that cap must be made in both.
 */
#include "gems/gem_release.h"

#include <algorithm>
#include <numeric>

#include "platform/core/random.h"

namespace rf {

namespace {

// How many gems one pass releases and the divisor of the per-gem share. Bigger rocks release
// more gems per pass early on; the scale grows each pass, so later passes release fewer.
struct PassShape {
    std::int32_t count;
    std::int32_t divisor;
};

PassShape passShape(std::int32_t rows, std::int32_t cols, float scale) {
    const std::int32_t s = rows + cols;
    if (std::int64_t(rows) * cols < 2) return {s, s};
    // A 2 by 3 rock has s = 5, so scale 1.5 gives 3 gems and 1.7 gives 2. A single cell took the
    // branch above and gets 2 at any scale.
    const std::int32_t count = std::int32_t(float(s) / scale);
    return {count, count != 0 ? count : s};
}

}  // namespace

ReleasedGems releaseGems(std::int32_t rows, std::int32_t cols, std::int32_t moneyCount,
                         int kindsInPlay, const std::map<GemType, std::int32_t>& prices) {
    ReleasedGems out;
    if (prices.empty()) return out;
    std::vector<std::pair<GemType, std::int32_t>> table(prices.begin(), prices.end());
    // This is also the number of passes below, so more kinds in play means more rounds of release;
    // zero or less releases nothing.
    const int n = std::clamp(kindsInPlay, 0, int(table.size()));
    const auto& [lastKind, lastPrice] = table.back();

    // 64 bits, so that a share near the 32-bit limit minus many prices cannot overflow.
    std::int64_t remaining = moneyCount;
    const std::int64_t floor = moneyCount / 200;
    std::int64_t released = 0;
    float scale = 1.5f;
    // Example with a share of 1000, a 2 by 3 rock and all 21 kinds at their fixed prices: the
    // first pass has 333 per gem and releases three at 300, leaving 100. The second has 50, which
    // equals a price, so it releases two at 10. The third has 40 and releases two at 30. The
    // fourth has 10 and releases one at 10; the next would leave 0, not above the floor of 5. In
    // total 990 is released.
    for (int pass = 0; pass < n; ++pass) {
        const PassShape shape = passShape(rows, cols, scale);
        const std::int64_t per = shape.divisor != 0 ? remaining / shape.divisor : 0;
        GemType kind = GemType::Red_Small;
        for (int i = 0; i + 1 < n; ++i)
            if (table[i].second < per && per < table[i + 1].second) kind = table[i].first;
        if (per >= lastPrice) kind = lastKind;
        // Red_Small is the fallback kind, so the price table must contain it or at() throws.
        const std::int32_t price = prices.at(kind);
        for (std::int32_t g = 0; g < shape.count; ++g) {
            // The price comes off even when the gem is held back, so with positive prices the
            // first gem held back ends the release for the whole rock.
            remaining -= price;
            if (remaining > floor) {
                out.kinds.push_back(kind);
                released += price;
            }
        }
        if (scale < 2.0f) scale += 0.2f;
    }
    out.released = std::int32_t(released);
    return out;
}

std::vector<std::size_t> chooseGemRocks(std::size_t rockCount, std::int32_t minChance,
                                        std::int32_t maxChance) {
    const std::int32_t percentage = random::range(minChance, maxChance);
    std::vector<std::pair<int, std::size_t>> keyed;
    keyed.reserve(rockCount);
    for (std::size_t i = 0; i < rockCount; ++i)
        keyed.emplace_back(random::range(0, int(rockCount)), i);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Truncates: 37 rocks at 25 percent give 9. A negative percentage gives none, and above 100
    // the loop below stops at the end of the list.
    const std::size_t chosen =
        std::size_t(std::max<std::int64_t>(0, std::int64_t(rockCount) * percentage / 100));
    std::vector<std::size_t> out;
    out.reserve(std::min(chosen, rockCount));
    for (std::size_t k = 0; k < chosen && k < keyed.size(); ++k) out.push_back(keyed[k].second);
    return out;
}

std::vector<std::int32_t> splitGemBudget(std::int32_t budget, std::size_t count) {
    if (count == 0) return {};
    std::vector<std::int32_t> shares(count, std::int32_t(budget / std::int64_t(count)));
    // With ten shares or fewer, the equal shares of a positive budget already reach this cap, so
    // no move is kept and they stay equal.
    const std::int64_t cap = std::int64_t(budget) * 10 / 100;
    const int last = int(count) - 1;
    for (std::size_t move = 0; move < 2 * count; ++move) {
        const int i = random::range(0, last);
        const int j = random::range(0, last);
        // When both draws agree, giver and receiver are the same share and a move cancels out.
        // Moves keep the sum unchanged; only the remainder of the first division is lost.
        std::int32_t& giver = shares[std::size_t(std::max(i, j))];
        std::int32_t& receiver = shares[std::size_t(std::min(i, j))];
        const int low = int(std::int64_t(giver) * 10 / 100);
        const int high = int(std::int64_t(giver) * 80 / 100);
        const std::int32_t d = random::range(low, high);
        if (std::int64_t(receiver) + d < cap) {
            giver -= d;
            receiver += d;
        }
    }
    return shares;
}

bool budgetCanOutgrowKinds(std::int32_t budget, std::size_t minRocks, int kindsInPlay) {
    if (kindsInPlay >= kGemTypeCount) return false;
    // A budget of 50000 over at least 4 rocks allows a share of 12500, enough for the 10000 of
    // Pink_Large; over 10 rocks the bound is 5000.
    const std::int64_t perRock = minRocks > 0 ? budget / std::int64_t(minRocks) : budget;
    const std::int64_t bound = std::max<std::int64_t>(perRock, std::int64_t(budget) / 10);
    return bound >= gemPrice(GemType::Pink_Large);
}

float gemProgress(std::int64_t collected, std::int64_t total) {
    if (total <= 0) return 1.0f;
    return float(double(collected) / double(total));
}

}  // namespace rf
