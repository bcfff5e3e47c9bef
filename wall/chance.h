#pragma once
// The weighted choice of a block template (ChooseRockByChance).
#include <cstddef>
#include <span>

namespace rf {

// With T the sum of the weights and r = u * T for a draw u in [0, 1]: the first i with
// r <= w(i), taking w(i) off r after each miss; the first template when none is chosen (all
// weights zero, or rounding at the far end). 0 for an empty list.
std::size_t chooseByChance(std::span<const float> weights, float u);

}  // namespace rf
