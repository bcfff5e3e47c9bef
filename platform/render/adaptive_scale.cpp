#include "platform/render/adaptive_scale.h"

#include <algorithm>
#include <cmath>

namespace rf {

namespace {

// A lower scale is worth its blur only where its frame is at least this much shorter; a
// larger one that costs less than that more is taken back. The noise of a busy machine's
// windows is wider than a few percent.
constexpr double kWorthLower = 0.9;
// Windows a level's cost is the median of.
constexpr std::size_t kRememberedWindows = 3;

double quantile(std::vector<double>& samples, double q) {
    const auto i = std::size_t(q * double(samples.size() - 1) + 0.5);
    std::nth_element(samples.begin(), samples.begin() + std::ptrdiff_t(i), samples.end());
    return samples[i];
}

}  // namespace

AdaptiveScaleSettings vsyncPacedSettings() {
    AdaptiveScaleSettings s;
    s.targetMs = 20.0;
    s.budgetMs = 25.0;
    return s;
}

AdaptiveSceneScale::AdaptiveSceneScale(AdaptiveScaleSettings settings) : settings_(settings) {
    settings_.floor = std::clamp(settings_.floor, 0.25f, 1.0f);
    settings_.step = std::max(settings_.step, 0.01f);
    settings_.windowFrames = std::max(settings_.windowFrames, 1);
    blockedUntil_.assign(std::size_t(levelCount()), 0);
    remembered_.assign(std::size_t(levelCount()), {});
    rememberedAt_.assign(std::size_t(levelCount()), -1);
    nextBackoff_.assign(std::size_t(levelCount()), settings_.backoffWindows);
    window_.reserve(std::size_t(settings_.windowFrames));
}

int AdaptiveSceneScale::levelCount() const {
    return 1 + int(std::floor((1.0f - settings_.floor) / settings_.step + 1e-4f));
}

float AdaptiveSceneScale::scaleOf(int level) const {
    return std::max(settings_.floor, 1.0f - settings_.step * float(level));
}

bool AdaptiveSceneScale::known(int level) const {
    const int at = rememberedAt_[std::size_t(level)];
    return at >= 0 && windowCount_ - at <= settings_.memoryWindows;
}

double AdaptiveSceneScale::cost(int level) const {
    // Of two windows the cheaper: either one shows what the level can do.
    std::vector<double> medians = remembered_[std::size_t(level)];
    const auto middle = medians.begin() + std::ptrdiff_t((medians.size() - 1) / 2);
    std::nth_element(medians.begin(), middle, medians.end());
    return *middle;
}

void AdaptiveSceneScale::remember(double median) {
    std::vector<double>& medians = remembered_[std::size_t(level_)];
    // A memory too old to trust starts again.
    if (!known(level_)) medians.clear();
    if (medians.size() == kRememberedWindows) medians.erase(medians.begin());
    medians.push_back(median);
    rememberedAt_[std::size_t(level_)] = windowCount_;
}

void AdaptiveSceneScale::moveTo(int level) {
    level_ = level;
    scale_ = scaleOf(level);
    calmWindows_ = 0;
    ++changes_;
}

bool AdaptiveSceneScale::addFrame(double frameMs) {
    window_.push_back(frameMs);
    if (int(window_.size()) < settings_.windowFrames) return false;
    const double median = quantile(window_, 0.5);
    const double p90 = quantile(window_, 0.9);
    window_.clear();
    ++windowCount_;
    if (windowsSinceUp_ >= 0) ++windowsSinceUp_;

    remember(median);
    const double here = cost(level_);

    if (median > settings_.targetMs || p90 > settings_.budgetMs) {
        calmWindows_ = 0;
        // A scaled scene pays for its upscale, so a lower scale is not always cheaper: go where
        // the frame was measured cheapest, or down to where it has not been measured yet.
        int best = -1;
        for (int l = 0; l < levelCount(); ++l) {
            if (l == level_ || !known(l)) continue;
            const bool worth =
                l < level_ ? cost(l) * kWorthLower < here : cost(l) < here * kWorthLower;
            if (worth && (best < 0 || cost(l) < cost(best))) best = l;
        }
        if (best < 0)
            for (int l = level_ + 1; l < levelCount(); ++l)
                if (!known(l) || cost(l) < here * kWorthLower) {
                    best = l;
                    break;
                }
        if (best < 0) return false;
        // The step up just taken did not fit: leave this level alone for a while.
        if (best > level_ && windowsSinceUp_ >= 0 && windowsSinceUp_ <= 2) {
            const auto at = std::size_t(level_);
            blockedUntil_[at] = windowCount_ + nextBackoff_[at];
            nextBackoff_[at] = std::min(nextBackoff_[at] * 2, settings_.maxBackoffWindows);
        }
        windowsSinceUp_ = -1;
        moveTo(best);
        return true;
    }

    ++calmWindows_;
    if (level_ == 0) return false;
    // A larger scale this one does not save enough on (it paid no upscale) is taken at once.
    for (int l = 0; l < level_; ++l)
        if (known(l) && cost(l) * kWorthLower <= here &&
            windowCount_ >= blockedUntil_[std::size_t(l)]) {
            moveTo(l);
            windowsSinceUp_ = -1;
            return true;
        }
    const int up = level_ - 1;
    if (windowCount_ < blockedUntil_[std::size_t(up)]) return false;
    // Drawing cost follows the pixel count; the fixed costs only make this estimate cautious.
    const double ratio = double(scaleOf(up) / scale_);
    const double grow = ratio * ratio;
    const bool room =
        median * grow < settings_.targetMs * 0.9 && p90 * grow < settings_.budgetMs * 0.9;
    if ((room && calmWindows_ >= 2) || calmWindows_ >= settings_.probeWindows) {
        moveTo(up);
        windowsSinceUp_ = 0;
        return true;
    }
    return false;
}

}  // namespace rf
