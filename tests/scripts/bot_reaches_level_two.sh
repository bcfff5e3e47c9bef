#!/usr/bin/env bash
# Black box: the built-in bot plays level 1 through its synthetic finger alone, passes it well
# within the game-time cap and quits once level 2 has started; the stats record how long
# level 1 took.
# shellcheck source=lib/black_box.sh
source "$(dirname "$0")/lib/black_box.sh"
cap=900

"$bin" --headless --autoplay --seed 1 --until-level 2 --seconds "$cap" --data-dir "$dir/d" \
    --stats "$dir/stats.json" >"$dir/out" 2>"$dir/err"
rc=$?
cat "$dir/out"
check "bot run exits 0" "[ $rc -eq 0 ]"
check "one line per level" "grep -q '^bot: level 1 took' '$dir/out' && grep -q '^bot: level 2 started' '$dir/out'"
check "stats: level 2 reached before the cap, level 1 timed" "python3 - '$dir/stats.json' $cap <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
cap = float(sys.argv[2])
assert s['level'] == 2, s['level']
assert s['game_seconds'] < cap, s['game_seconds']
levels = s['levels']
assert [l['level'] for l in levels] == [1], levels
assert 0 < levels[0]['seconds'] < s['game_seconds'], levels
PY"
check "level 1: no jump restarted on the wall, no hanging off the face" "python3 - '$dir/stats.json' <<'PY'
import json, sys
level = json.load(open(sys.argv[1]))['levels'][0]
assert level['wall_rejumps'] == 0 and level['off_face_seconds'] == 0, level
PY"
# The same seed plays the same game.
"$bin" --headless --autoplay --seed 1 --until-level 2 --seconds "$cap" --data-dir "$dir/d2" \
    --stats "$dir/stats2.json" >/dev/null 2>&1
check "same seed, same level time" "python3 - '$dir/stats.json' '$dir/stats2.json' <<'PY'
import json, sys
a, b = (json.load(open(p)) for p in sys.argv[1:3])
assert a['levels'] == b['levels'] and a['frames'] == b['frames'], (a['levels'], b['levels'])
PY"
exit $fail
