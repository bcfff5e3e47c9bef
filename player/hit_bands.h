#pragma once
// The band tables that grade a hit by how many hits the rock needs in total with the current
// tool: the sparkles shown and the number of rock fragments thrown.
#include <utility>
#include <vector>

namespace rf {

// An ordered table of (lowest ratio, value) entries. The value of the band holding `ratio`:
// the first value below the first key, the last value from the last key on. An empty table has
// no value; `fallback` is returned then.
template <class V>
V bandLookup(const std::vector<std::pair<int, V>>& table, float ratio, V fallback = V{}) {
    if (table.empty()) return fallback;
    V result = table.back().second;
    for (std::size_t i = 0; i + 1 < table.size(); ++i) {
        if (ratio < float(table[0].first)) return table[0].second;
        if (float(table[i].first) <= ratio && ratio < float(table[i + 1].first))
            return table[i].second;
    }
    return result;
}

}  // namespace rf
