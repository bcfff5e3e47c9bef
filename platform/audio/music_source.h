#pragma once
// Music made while it plays: the mixer asks a source for its next samples, in small blocks.
#include <cstddef>

namespace rf {

class MusicSource {
public:
    virtual ~MusicSource() = default;
    // Writes the next `count` mono samples, in -1..1 before the mixer's music volume.
    virtual void render(float* out, std::size_t count) = 0;
};

}  // namespace rf
