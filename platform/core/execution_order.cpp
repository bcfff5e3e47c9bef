/*
 * Two process-wide tables map a behaviour's type to its order number, one for the main calls and
 * one for the first-frame calls. Setting a type again replaces its number.
 */
#include "platform/core/execution_order.h"

#include <unordered_map>

namespace rf {

namespace {
std::unordered_map<std::type_index, int>& table() {
    static std::unordered_map<std::type_index, int> t;
    return t;
}
std::unordered_map<std::type_index, int>& firstFrameTable() {
    static std::unordered_map<std::type_index, int> t;
    return t;
}
}  // namespace

void ExecutionOrder::set(std::type_index type, int order) {
    table()[type] = order;
}

int ExecutionOrder::of(std::type_index type) {
    auto it = table().find(type);
    return it == table().end() ? 0 : it->second;
}

void ExecutionOrder::setFirstFrame(std::type_index type, int order) {
    firstFrameTable()[type] = order;
}

int ExecutionOrder::firstFrameOf(std::type_index type) {
    auto it = firstFrameTable().find(type);
    // A type with main order 5 and no entry here gives 5; an explicit 0 here still overrides that
    // 5.
    return it == firstFrameTable().end() ? of(type) : it->second;
}

}  // namespace rf
