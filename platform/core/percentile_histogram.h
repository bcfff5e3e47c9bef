#pragma once
// Percentiles of a stream of non-negative samples (frame times in milliseconds) in fixed
// memory, however long the stream runs: a run of hours must not grow with its frames.
//
// Samples fall into logarithmic buckets, each 1 % wider than the one below it, from kFloor up
// to kCeiling; below kFloor is one bucket of its own, above kCeiling the last, which has no upper
// edge. A percentile is the middle of the bucket that holds the sample of that rank, kept within
// the smallest and largest sample seen, so it lies within one bucket's width of the exact
// sample; one in the last bucket is the largest sample, which is kept exactly.
#include <array>
#include <cstdint>

namespace rf {

class PercentileHistogram {
public:
    static constexpr double kFloor = 0.001;
    static constexpr double kCeiling = 1.0e6;
    static constexpr double kGrowth = 1.01;

    // A negative sample (a clock going back) counts as 0.
    void add(double sample);
    std::uint64_t count() const { return count_; }
    double max() const { return count_ ? max_ : 0.0; }
    // The sample of rank min(count - 1, floor(q * count)) in sorted order, to one bucket's width;
    // 0 when there is none.
    double percentile(double q) const;
    // The width of the bucket that holds `sample`: how far percentile() may be from it
    // (unbounded past kCeiling).
    static double bucketWidth(double sample);

private:
    // One below kFloor, then ceil(log(kCeiling / kFloor) / log(kGrowth)) + 1 up to and past
    // kCeiling.
    static constexpr std::size_t kBuckets = 2085;
    static std::size_t bucketOf(double sample);
    static double lowerEdge(std::size_t bucket);

    std::array<std::uint64_t, kBuckets> counts_{};
    std::uint64_t count_ = 0;
    double min_ = 0.0;
    double max_ = 0.0;
};

}  // namespace rf
