/*
 * Copies the capacity array into a map; levels ascend, so the end hint always fits.
 */
#include "tray/tray_capacity.h"

namespace rf {

std::map<int, int> makeCapacityTable() {
    std::map<int, int> table;
    for (std::size_t level = 0; level < kTrayCapacity.size(); ++level)
        table.emplace_hint(table.end(), int(level), kTrayCapacity[level]);
    return table;
}

}  // namespace rf
