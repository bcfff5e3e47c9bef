#pragma once
// Tween records in chunks of fixed size: an index is a shift and a mask away from its record,
// and records never move when the pool grows, so a callback that starts new tweens leaves
// every reference the engine holds valid.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tween/tween_record.h"

namespace rf {

class RecordPool {
public:
    TweenRecord& operator[](std::uint32_t index) { return chunks_[index >> kShift][index & kMask]; }
    const TweenRecord& operator[](std::uint32_t index) const {
        return chunks_[index >> kShift][index & kMask];
    }
    std::uint32_t size() const { return size_; }
    // Adds a default record at the end and returns its index.
    std::uint32_t grow() {
        if ((size_ & kMask) == 0) chunks_.push_back(std::make_unique<TweenRecord[]>(kChunkSize));
        return size_++;
    }

private:
    static constexpr std::uint32_t kShift = 8;
    static constexpr std::uint32_t kChunkSize = 1u << kShift;
    static constexpr std::uint32_t kMask = kChunkSize - 1;
    std::vector<std::unique_ptr<TweenRecord[]>> chunks_;
    std::uint32_t size_ = 0;
};

}  // namespace rf
