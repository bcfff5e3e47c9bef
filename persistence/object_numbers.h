#pragma once
// Object numbers: the record IDs of blocks and gems ("17") and, after "d_", of charges ("d_17").
// A restored object keeps the number it was saved under, so a new object must never be given a
// number that an ID in the save file still carries. The save store reserves those numbers when
// it reads the file; next() skips them.
#include <cstdint>
#include <string_view>
#include <unordered_set>

namespace rf {

class ObjectNumbers {
public:
    // The one counter of the running game, shared by all scenes.
    static ObjectNumbers& game();

    // A number that no earlier call returned and that is not reserved.
    std::int32_t next();
    void reserve(std::int32_t number);
    // Reserves the number of a block, gem or charge ID; other IDs are ignored.
    void reserveId(std::string_view id);
    bool isReserved(std::int32_t number) const { return reserved_.count(number) != 0; }

private:
    std::int32_t next_ = 1;
    std::unordered_set<std::int32_t> reserved_;
};

}  // namespace rf
