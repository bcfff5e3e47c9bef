#include "platform/backend/web/web_storage.h"

#include <emscripten.h>

#include <utility>

#include "platform/core/file_written.h"
#include "platform/core/log.h"

// The script side: IDBFS is reachable only from JavaScript; it reports back through the two
// exported functions below.
EM_JS(void, rfMountStorage, (const char* folder), {
    const path = UTF8ToString(folder);
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        console.warn('storage: cannot mount ' + path + ': ' + e);
        _rf_web_storage_loaded(0);
        return;
    }
    FS.syncfs(
        true, function(err) {
            if (err) console.warn('storage: cannot load ' + path + ': ' + err);
            _rf_web_storage_loaded(err ? 0 : 1);
        });
});

EM_JS(void, rfFlushStorage, (), {
    FS.syncfs(
        false, function(err) {
            if (err) console.warn('storage: cannot store the data folder: ' + err);
            // Something is stored now that is worth keeping when the browser runs short of room.
            if (!err && Module['askPersistentStorage']) Module['askPersistentStorage']();
            _rf_web_storage_flushed(err ? 0 : 1);
        });
});

extern "C" {
EMSCRIPTEN_KEEPALIVE void rf_web_storage_loaded(int ok) {
    rf::WebStorage::instance().loaded(ok != 0);
}
EMSCRIPTEN_KEEPALIVE void rf_web_storage_flushed(int ok) {
    rf::WebStorage::instance().flushed(ok != 0);
}
}

namespace rf {

WebStorage& WebStorage::instance() {
    static WebStorage storage;
    return storage;
}

void WebStorage::mount(const std::string& folder, std::function<void(bool)> ready) {
    folder_ = folder;
    ready_ = std::move(ready);
    rfMountStorage(folder_.c_str());
}

void WebStorage::loaded(bool ok) {
    mounted_ = ok;
    if (ok) {
        setFileWrittenListener([this] { dirty_ = true; });
        log::info("storage: {} loaded from the browser's storage", folder_);
    } else {
        log::warn("storage: {} is not stored; saves last for this visit only", folder_);
    }
    if (ready_) std::exchange(ready_, nullptr)(ok);
}

void WebStorage::flushIfNeeded() {
    if (dirty_ && !flushing_) startFlush();
}

void WebStorage::flushNow() {
    if (!mounted_) return;
    dirty_ = true;
    flushIfNeeded();
}

void WebStorage::startFlush() {
    dirty_ = false;
    flushing_ = true;
    rfFlushStorage();
}

void WebStorage::flushed(bool ok) {
    flushing_ = false;
    if (ok) {
        ++flushesDone_;
    } else {
        // The files are still in memory and every flush stores the whole folder: the next
        // write, or the page being hidden, tries again. Retrying every frame would only repeat
        // a failure like a full quota.
        ++flushesFailed_;
    }
    // Writes made while this flush ran go out at once: a hidden page may get no further frame.
    flushIfNeeded();
}

}  // namespace rf
