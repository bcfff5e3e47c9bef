#!/usr/bin/env bash
# Black box: closing the window leaves through the app pause with status 0, and the game it
# closes went on from the save a headless bot left after a sale: nothing is lost.
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=lib/black_box.sh
source "$here/lib/black_box.sh"
# shellcheck source=lib/save_facts.sh
source "$here/lib/save_facts.sh"
[ -n "${DISPLAY:-}" ] || skip "no display: run under xvfb-run"

d="$dir/d"
"$bin" --headless --autoplay --seed 3 --seconds 900 --data-dir "$d" >/dev/null 2>"$dir/bot.err" &
pid=$!
sold=0
wait_for_sale "$d" && sold=1
kill -TERM "$pid"
wait "$pid"
rc=$?
check "the headless bot sold within 30 s and left with status 0" "[ $sold -eq 1 ] && [ $rc -eq 0 ]"

before=$(facts "$d/save_data.data")
"$bin" --autoplay --size 270x480 --data-dir "$d" --stats "$dir/window.json" \
  >/dev/null 2>"$dir/window.err" &
pid=$!
# Closed while it still loads, the game would show no level and no money: wait for the level.
for _ in $(seq 600); do
  grep -q 'Level_Progression Start' "$dir/window.err" 2>/dev/null && break
  sleep 0.1
done
sleep 1
# A window that never shows, or a game that does not quit within a minute of the close, must
# not hang the test: the kill fails the status check.
python3 "$here/close_window.py" "$pid" || kill -KILL "$pid"
for _ in $(seq 600); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -KILL "$pid" 2>/dev/null
wait "$pid"
check "window close: exit status 0" "[ $? -eq 0 ]"
check "window close: left through the pause" "grep -q 'leaving the game' '$dir/window.err'"
after=$(facts "$d/save_data.data")
echo "  saved: $after"
echo "  shown: $(stat "$dir/window.json")"
check "window close: the money shown is the money saved" \
  "[ \"\$(stat '$dir/window.json')\" = \"\$(echo '$after' | sed 's/ scene=.*//')\" ]"
check "window close: nothing lost" \
  "python3 -c \"import sys; b, a = (dict(p.split('=') for p in s.split()) for s in sys.argv[1:3]); assert all(int(a[k]) >= int(b[k]) for k in ('level', 'tool', 'tray')) and a['gems_add_up'] == 'True', (b, a)\" '$before' '$after'"
exit $fail
