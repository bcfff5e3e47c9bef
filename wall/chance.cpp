/*
 * Walks the weights and subtracts each miss: weights 3 and 1 with u 0.9 give r 3.6, then 0.6, so
 * index 1.
 */
#include "wall/chance.h"

namespace rf {

std::size_t chooseByChance(std::span<const float> weights, float u) {
    float total = 0.0f;
    for (float w : weights) total += w;
    float r = u * total;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (r <= weights[i]) return i;
        r -= weights[i];
    }
    return 0;
}

}  // namespace rf
