#pragma once
// Short vibrations as touch feedback: the page's vibrate call in the browser, nothing elsewhere.
// requests() counts the calls made while enabled, on every target, so tests can see them.
namespace rf {

class Haptics {
public:
    static void setEnabled(bool on) { enabled_ = on; }
    static bool enabled() { return enabled_; }
    static void vibrate(int milliseconds);
    static int requests() { return requests_; }

private:
    static inline bool enabled_ = true;
    static inline int requests_ = 0;
};

}  // namespace rf
