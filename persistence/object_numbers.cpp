/*
 * Hands out rising numbers and steps over reserved ones, which come from saved IDs with the charge
 * prefix removed: after "d_1" and "2" are reserved, the first number handed out is 3.
 */
#include "persistence/object_numbers.h"

#include "persistence/record_ids.h"
#include "persistence/value_parse.h"

namespace rf {

ObjectNumbers& ObjectNumbers::game() {
    static ObjectNumbers numbers;
    return numbers;
}

std::int32_t ObjectNumbers::next() {
    while (isReserved(next_)) ++next_;
    return next_++;
}

void ObjectNumbers::reserve(std::int32_t number) {
    reserved_.insert(number);
}

void ObjectNumbers::reserveId(std::string_view id) {
    const std::string_view prefix = records::kChargeIdPrefix;
    if (id.substr(0, prefix.size()) == prefix) id.remove_prefix(prefix.size());
    if (const auto number = parseInt(id)) reserve(*number);
}

}  // namespace rf
