#!/usr/bin/env bash
# Black box: the sound of a bot run, written headless with --audio-out. The tool's hit is heard
# right at each impact the stats list (and not half a swing later, which would mean the sound
# is just everywhere); with sound and music off in the settings file the run is silent; the
# music alone is quieter than the effects alone; with both on no sample passes -1 dBFS.
# shellcheck source=lib/black_box.sh
source "$(dirname "$0")/lib/black_box.sh"

# The music's plucks would blur the onsets; the hits are looked for with the effects alone.
mkdir -p "$dir/d"
echo '{"music": false}' > "$dir/d/settings.json"
"$bin" --headless --autoplay --seed 1 --seconds 30 --data-dir "$dir/d" --audio-out "$dir/bot.wav" \
    --stats "$dir/stats.json" >/dev/null 2>"$dir/err"
check "bot run with --audio-out exits 0" "[ $? -eq 0 ]"
check "hits heard within two frames of the impacts" "python3 - '$dir/bot.wav' '$dir/stats.json' <<'PY'
import json, math, struct, sys, wave
w = wave.open(sys.argv[1])
rate, n = w.getframerate(), w.getnframes()
assert (w.getnchannels(), w.getsampwidth(), rate) == (1, 2, 44100), w.getparams()
assert abs(n / rate - 30.0) < 0.02, n / rate
d = struct.unpack('<%dh' % n, w.readframes(n))
def rms(a, b):
    a, b = max(0, int(a * rate)), min(n, int(b * rate))
    return math.sqrt(sum(x * x for x in d[a:b]) / max(1, b - a)) / 32768
frame = 1 / 60
def onset(t):
    # The strongest rise of a 5 ms window over the 30 ms before it, within two frames of t.
    best, k = 0, t - 2 * frame
    while k < t + 2 * frame:
        best = max(best, rms(k, k + 0.005) / (rms(k - 0.03, k) + 1e-3))
        k += 0.0025
    return best > 3
impacts = [t for t in json.load(open(sys.argv[2]))['tool_impacts'] if t < 29.5]
assert len(impacts) >= 15, impacts
heard = sum(onset(t) for t in impacts) / len(impacts)
between = sum(onset(t + 0.35) for t in impacts) / len(impacts)
print('impacts %d, heard at %.2f of them, at %.2f of the times half a swing later' % (len(impacts), heard, between))
assert heard >= 0.8 and between <= 0.45, (heard, between)
PY"
# The same game with the settings file switching sound and music.
run_with() {
  mkdir -p "$dir/$1"
  printf '%s\n' "$2" > "$dir/$1/settings.json"
  "$bin" --headless --autoplay --seed 1 --seconds 20 --data-dir "$dir/$1" --audio-out "$dir/$1.wav" \
      >/dev/null 2>&1
}
run_with silent '{"sound": false, "music": false}'
run_with music '{"sound": false, "music": true}'
run_with effects '{"sound": true, "music": false}'
run_with both '{"sound": true, "music": true}'
check "silent with sound and music off; music below the effects; peaks under -1 dBFS" "python3 - '$dir' <<'PY'
import math, struct, sys, wave
def samples(name):
    w = wave.open(sys.argv[1] + '/' + name + '.wav')
    return struct.unpack('<%dh' % w.getnframes(), w.readframes(w.getnframes()))
def rms(s):
    return math.sqrt(sum(x * x for x in s) / len(s)) / 32768
silent, music, effects = samples('silent'), samples('music'), samples('effects')
assert len(silent) == 20 * 44100 and not any(silent), 'sound with everything off'
db = lambda v: 20 * math.log10(v)
print('music alone %.1f dB, effects alone %.1f dB' % (db(rms(music)), db(rms(effects))))
assert 0 < rms(music) < 0.7 * rms(effects), (rms(music), rms(effects))
both = samples('both')
peak = max(abs(x) for x in both) / 32767
print('both on: peak %.2f dBFS' % db(peak))
assert peak <= 10 ** (-1 / 20), db(peak)
PY"
"$bin" --headless --frames 10 --data-dir "$dir/d" --audio-out "$dir/no/such/folder.wav" \
    >/dev/null 2>"$dir/err"
check "a WAV that cannot be written fails the run" "[ $? -ne 0 ] && grep -q 'cannot write the sound' '$dir/err'"
exit $fail
