// The frame-time percentiles in fixed memory agree with the exact ones, read off the sorted
// samples, to within the width of the bucket that holds the exact sample.
#include "platform/core/percentile_histogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/random.h"

namespace rf {
namespace {

double exactPercentile(std::vector<double> samples, double q) {
    std::sort(samples.begin(), samples.end());
    const std::size_t rank = std::min(samples.size() - 1, std::size_t(q * double(samples.size())));
    return samples[rank];
}

struct Stream {
    std::string name;
    std::size_t count;
    std::function<double(std::size_t, Random&)> sample;
};

TEST(PercentileHistogram, PercentilesMatchTheExactOnesWithinABucket) {
    const std::vector<Stream> streams = {
        {"one sample", 1, [](std::size_t, Random&) { return 16.7; }},
        {"all the same", 5000, [](std::size_t, Random&) { return 2.5; }},
        {"headless draw times, all zero", 3000, [](std::size_t, Random&) { return 0.0; }},
        {"uniform 0 to 20 ms", 20000,
         [](std::size_t, Random& r) { return double(r.range(0.0f, 20.0f)); }},
        {"long tail", 20000,
         [](std::size_t, Random& r) { return 0.2 * std::exp(double(r.range(0.0f, 8.0f))); }},
        {"two modes with rare stalls", 12000,
         [](std::size_t i, Random& r) {
             if (i % 997 == 0) return 250.0 + double(r.range(0.0f, 50.0f));
             return i % 3 == 0 ? 14.0 + double(r.range(0.0f, 1.0f)) : 0.05;
         }},
        {"tiny and huge", 4000, [](std::size_t i, Random&) { return i % 2 ? 1e-5 : 9.0e5; }},
        {"rising", 10000, [](std::size_t i, Random&) { return double(i) * 0.01; }},
    };
    for (const Stream& stream : streams) {
        SCOPED_TRACE(stream.name);
        Random random(7);
        PercentileHistogram histogram;
        std::vector<double> samples;
        for (std::size_t i = 0; i < stream.count; ++i) {
            samples.push_back(stream.sample(i, random));
            histogram.add(samples.back());
        }
        EXPECT_EQ(histogram.count(), stream.count);
        EXPECT_EQ(histogram.max(), *std::max_element(samples.begin(), samples.end()));
        for (const double q : {0.0, 0.5, 0.95, 0.99, 1.0}) {
            const double exact = exactPercentile(samples, q);
            EXPECT_NEAR(histogram.percentile(q), exact, PercentileHistogram::bucketWidth(exact))
                << "q=" << q;
        }
    }
}

TEST(PercentileHistogram, NothingAddedReadsZeroAndBadSamplesCountAsZero) {
    PercentileHistogram histogram;
    EXPECT_EQ(histogram.percentile(0.5), 0.0);
    EXPECT_EQ(histogram.max(), 0.0);
    histogram.add(-3.0);
    histogram.add(std::nan(""));
    EXPECT_EQ(histogram.count(), 2u);
    EXPECT_EQ(histogram.percentile(0.99), 0.0);
    EXPECT_EQ(histogram.max(), 0.0);
}

TEST(PercentileHistogram, HoursOfFramesTakeNoMoreMemoryThanOne) {
    // No storage of its own outside the object: its size is all it ever takes.
    static_assert(std::is_trivially_copyable_v<PercentileHistogram>);
    EXPECT_LE(sizeof(PercentileHistogram), 20u * 1024u);
    PercentileHistogram histogram;
    const std::size_t hours = 2 * 60 * 60 * 60;  // two hours of 60 fps frames
    for (std::size_t i = 0; i < hours; ++i) histogram.add(double(i % 1700) * 0.01);
    EXPECT_EQ(histogram.count(), hours);
    EXPECT_NEAR(histogram.percentile(0.5), 8.5, PercentileHistogram::bucketWidth(8.5));
}

}  // namespace
}  // namespace rf
