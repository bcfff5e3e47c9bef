#pragma once
// The object number of a block or charge, taken from the game's counter on first use. A copy of
// a component is a new object, so copying this field leaves the copy without a number.
#include <cstdint>

#include "persistence/object_numbers.h"

namespace rf {

class ObjectNumber {
public:
    ObjectNumber() = default;
    ObjectNumber(const ObjectNumber&) {}
    ObjectNumber& operator=(const ObjectNumber&) {
        value_ = 0;
        taken_ = false;
        return *this;
    }

    std::int32_t get() {
        if (!taken_) {
            value_ = ObjectNumbers::game().next();
            taken_ = true;
        }
        return value_;
    }

private:
    std::int32_t value_ = 0;
    bool taken_ = false;
};

}  // namespace rf
