#pragma once
// The persistent data folder of the browser: a folder of the in-memory file system backed by the
// page's IndexedDB. mount() copies what an earlier visit stored into the folder; after that,
// files live in memory until flushed back. Every write to the folder (FileIo says so through
// notifyFileWritten) asks for a flush; the flush starts at the end of that frame, one at a
// time, and writes made while one runs go out when it ends. A charge changing the save file
// every frame thus costs one copy per frame at most, not one per write.
#include <cstdint>
#include <functional>
#include <string>

namespace rf {

class WebStorage {
public:
    static WebStorage& instance();

    // Mounts the folder and loads it; `ready` runs once the stored files are in place (or, when
    // the browser offers no storage, with an empty folder whose files last for this visit only).
    void mount(const std::string& folder, std::function<void(bool stored)> ready);
    // Starts a flush when a write asked for one and none is running.
    void flushIfNeeded();
    // Flushes now, or right after the running flush (the page is being hidden and may get no
    // further frame).
    void flushNow();

    bool mounted() const { return mounted_; }
    std::uint64_t flushesDone() const { return flushesDone_; }
    std::uint64_t flushesFailed() const { return flushesFailed_; }
    bool flushPending() const { return dirty_ || flushing_; }

    // Called back from the page's script.
    void loaded(bool ok);
    void flushed(bool ok);

private:
    WebStorage() = default;
    void startFlush();

    std::string folder_;
    std::function<void(bool)> ready_;
    bool mounted_ = false;
    bool dirty_ = false;
    bool flushing_ = false;
    std::uint64_t flushesDone_ = 0;
    std::uint64_t flushesFailed_ = 0;
};

}  // namespace rf
