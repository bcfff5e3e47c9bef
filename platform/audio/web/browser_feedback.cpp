#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/audio/audio_unlock.h"
#include "platform/audio/haptics.h"

// The resume has to happen inside the user's event (touchend counts as one, touchstart does not
// in every browser), so it is a listener of the page itself, kept until the context runs. AL is
// the toolchain's OpenAL over Web Audio.
// clang-format off
EM_JS(void, rf_arm_audio_unlock, (), {
    const types = [ 'touchend', 'mouseup', 'keydown', 'pointerup' ];
    const resume = function() {
        if (typeof AL == 'undefined' || !AL.currentCtx) return;
        const ctx = AL.currentCtx.audioCtx;
        ctx.resume().then(function() {
            if (ctx.state != 'running') return;
            types.forEach(function(type) { window.removeEventListener(type, resume, true); });
        });
    };
    types.forEach(function(type) { window.addEventListener(type, resume, true); });
});

// 0 no context, 1 running, 2 suspended, 3 closed.
EM_JS(int, rf_audio_context_state, (), {
    if (typeof AL == 'undefined' || !AL.currentCtx) return 0;
    const s = AL.currentCtx.audioCtx.state;
    return s == 'running' ? 1 : s == 'suspended' ? 2 : 3;
});
// clang-format on

namespace rf {

void armAudioUnlock() {
    rf_arm_audio_unlock();
}

const char* audioContextState() {
    switch (rf_audio_context_state()) {
        case 1:
            return "running";
        case 2:
            return "suspended";
        case 3:
            return "closed";
        default:
            return "none";
    }
}

void Haptics::vibrate(int milliseconds) {
    if (!enabled_) return;
    ++requests_;
    emscripten_vibrate(milliseconds);
}

}  // namespace rf
