#!/usr/bin/env bash
# Black box: the binary's flags, its exit status and its --stats object.
# shellcheck source=lib/black_box.sh
source "$(dirname "$0")/lib/black_box.sh"

for bad in "--bogus" "--frames" "--frames x" "--frames 0" "--seconds -1" "--size 12" "--size 100xq" \
           "--seed -3" "--until-level 2" "--at 3" "--screenshot a.png" "--headless --screenshot a.png --at 1" \
           "--audio-out a.wav" "--headless --audio-out"; do
  # shellcheck disable=SC2086
  "$bin" --data-dir "$dir/d" $bad >"$dir/out" 2>"$dir/err"
  rc=$?
  check "'$bad' fails with status 2 and a message" "[ $rc -eq 2 ] && grep -q 'rockface: ' '$dir/err'"
done

"$bin" --headless --data-dir "$dir/d" --seed 7 --frames 30 --stats "$dir/stats.json" >/dev/null 2>&1
check "headless run exits 0" "[ $? -eq 0 ]"
check "stats has the figures" "python3 - '$dir/stats.json' <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
need = ['level', 'scene', 'money', 'frames', 'game_seconds', 'update_ms', 'draw_ms', 'frame_ms', 'peak_rss_mb', 'player', 'scene_scale']
assert all(k in s for k in need), s
assert s['frames'] == 30, s['frames']
assert abs(s['game_seconds'] - 0.5) < 1e-3, s['game_seconds']
for k in ('update_ms', 'draw_ms', 'frame_ms'):
    assert set(s[k]) >= {'p50', 'p95', 'p99', 'max'}
assert set(s['player']) >= {'x', 'y', 'z', 'on_ground', 'collected_money'}
PY"
"$bin" --headless --data-dir "$dir/d" --seconds 2 >/dev/null 2>&1
check "--seconds run exits 0" "[ $? -eq 0 ]"
check "log file in the data folder" "[ -s '$dir/d/rockface.log' ]"
touch "$dir/file"
"$bin" --headless --data-dir "$dir/file/sub" --frames 1 >/dev/null 2>"$dir/err"
check "unusable data folder fails clearly" "[ $? -ne 0 ] && grep -q 'data folder' '$dir/err'"
exit $fail
