#include "platform/core/percentile_histogram.h"

#include <algorithm>
#include <cmath>

namespace rf {

std::size_t PercentileHistogram::bucketOf(double sample) {
    if (!(sample >= kFloor)) return 0;
    const double steps = std::floor(std::log(sample / kFloor) / std::log(kGrowth));
    return std::min(kBuckets - 1, std::size_t(steps) + 1);
}

double PercentileHistogram::lowerEdge(std::size_t bucket) {
    return bucket == 0 ? 0.0 : kFloor * std::pow(kGrowth, double(bucket - 1));
}

double PercentileHistogram::bucketWidth(double sample) {
    const std::size_t b = bucketOf(std::max(sample, 0.0));
    if (b == kBuckets - 1) return HUGE_VAL;
    return lowerEdge(b + 1) - lowerEdge(b);
}

void PercentileHistogram::add(double sample) {
    if (!(sample > 0.0)) sample = 0.0;
    ++counts_[bucketOf(sample)];
    min_ = count_ == 0 ? sample : std::min(min_, sample);
    max_ = count_ == 0 ? sample : std::max(max_, sample);
    ++count_;
}

double PercentileHistogram::percentile(double q) const {
    if (count_ == 0) return 0.0;
    const auto rank = std::min(count_ - 1, std::uint64_t(std::max(q, 0.0) * double(count_)));
    std::uint64_t below = 0;
    std::size_t b = 0;
    while (below + counts_[b] <= rank) below += counts_[b++];
    // The last bucket has no upper edge: what lies in it is told by the largest sample.
    if (b == kBuckets - 1) return max_;
    const double middle = 0.5 * (lowerEdge(b) + lowerEdge(b + 1));
    return std::clamp(middle, min_, max_);
}

}  // namespace rf
