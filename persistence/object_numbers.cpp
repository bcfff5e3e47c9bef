#include "persistence/object_numbers.h"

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
    constexpr std::string_view kChargePrefix = "d_";
    if (id.substr(0, kChargePrefix.size()) == kChargePrefix) id.remove_prefix(kChargePrefix.size());
    if (const auto number = parseInt(id)) reserve(*number);
}

}  // namespace rf
