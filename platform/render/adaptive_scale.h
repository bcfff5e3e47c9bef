#pragma once
// Chooses the 3D scene's resolution scale (Renderer::setSceneScale) from measured frame times,
// so that a slow renderer keeps its frame rate and a fast one keeps full resolution. Both the
// native loop and the web page feed it their frame times; it knows nothing of either.
//
// Frames are judged a window at a time by the window's median and 90th percentile, so that a
// single hitch (a level load, a save) does not move the scale. Over budget steps down at once,
// unless a level was measured to be cheaper: a scaled scene pays a fixed price for its upscale,
// so on a software renderer 0.9 can cost more than full scale. A level's cost is the median of
// its last few windows, so that one slow window of a busy machine does not brand it; a lower
// scale is kept only where it saves a real share of the frame, and a larger one that costs
// about the same is taken back, over budget or not, as its picture is sharper for the same
// frame.
// A step up needs room: the frame, grown by the pixels the step adds, must still fit. Where the
// frame time cannot show room (a vsync-locked frame is always one refresh long), a long calm
// stretch tries a step up anyway. Such a trial that is taken back right away blocks that step
// for twice as long as the last time, so the scale settles instead of swinging between two
// levels; a move the measured costs asked for is no trial and blocks nothing.
#include <vector>

namespace rf {

struct AdaptiveScaleSettings {
    double targetMs = 13.0;  // the window's median should stay under this
    double budgetMs = 16.7;  // and its 90th percentile under this
    float floor = 0.7f;      // below it the scene looks pixelated under the sharp HUD
    float step = 0.1f;
    int windowFrames = 30;
    int probeWindows = 8;     // calm windows before a step up without measured room
    int backoffWindows = 16;  // the first block after a step up was taken back; doubles
    int maxBackoffWindows = 256;
    int memoryWindows = 256;  // how long a level's measured frame time is trusted
};

// For frame times that are intervals between vsync-paced frames (a browser's animation frames):
// a frame on time is one refresh long, a late one two, so only missed refreshes mean over budget.
AdaptiveScaleSettings vsyncPacedSettings();

class AdaptiveSceneScale {
public:
    explicit AdaptiveSceneScale(AdaptiveScaleSettings settings = {});

    // One frame's time in milliseconds; true when the scale changed with it.
    bool addFrame(double frameMs);
    float scale() const { return scale_; }
    int changes() const { return changes_; }
    const AdaptiveScaleSettings& settings() const { return settings_; }

private:
    int levelCount() const;
    float scaleOf(int level) const;
    bool known(int level) const;
    void moveTo(int level);

    AdaptiveScaleSettings settings_;
    std::vector<double> window_;
    int level_ = 0;  // 0 is full scale, each level one step lower
    float scale_ = 1.0f;
    int calmWindows_ = 0;
    int windowsSinceUp_ = -1;        // -1: the last move was not a trial step up
    std::vector<int> blockedUntil_;  // per level: the window count before which it is not tried
    std::vector<int> nextBackoff_;   // per level
    double cost(int level) const;
    void remember(double median);

    std::vector<std::vector<double>> remembered_;  // per level: medians of its last windows
    std::vector<int> rememberedAt_;  // per level: the last one's window count, -1 for never
    int windowCount_ = 0;
    int changes_ = 0;
};

}  // namespace rf
