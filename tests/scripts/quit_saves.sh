#!/usr/bin/env bash
# Black box: SIGTERM and SIGINT in the middle of a level, and closing the window, all leave
# through the app pause with status 0. The money shown at the end is the money saved; a restart
# keeps the money, the level, the upgrades and the absence of the gems sold. A file-size limit
# fails a save instead of killing the game.
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=lib/black_box.sh
source "$here/lib/black_box.sh"

# The save's progress and whether its gems add up: those in the file and those sold make the
# level's total, so no sold gem is back in the wall.
facts() {
  python3 - "$1" <<'PY'
import sys
records = {}
gem_money = 0
prices = [10, 20, 30, 50, 70, 100, 150, 200, 300, 400, 550, 800, 1000, 1500, 2000, 2500, 3500,
          5000, 6000, 8000, 10000]
for line in open(sys.argv[1], encoding='utf-8').read().split('\n')[:-1]:
    parts = line.split(';')
    records.setdefault(parts[0], parts[1:])
    if len(parts) > 3 and parts[1].startswith('gem_'):
        gem_money += prices[int(parts[3]) - 1]
total = int(records.get('gems_controller', ['0'])[0])
sold = int(records.get('gem_shop', ['0'])[0])
stats = records['player_stats']
print(f"level={stats[0]} money={stats[1]} scene={stats[2]} "
      f"tool={records['game_manager'][0]} tray={records['tray'][0]} "
      f"gems_add_up={gem_money + sold == total and total > 0}")
PY
}
stat() { python3 -c "import json,sys; s=json.load(open(sys.argv[1])); print(f\"level={s['level']} money={s['money']}\")" "$1"; }
progress_of() { echo "$1" | sed 's/ gems_add_up=.*//'; }

# Headless, the bot plays; the signal lands once it has sold something, the second one a moment
# later, in the middle of what it does next.
extra=0
for signal in TERM INT; do
  d="$dir/$signal"
  "$bin" --headless --autoplay --seed 3 --seconds 900 --data-dir "$d" --stats "$d.json" \
    >/dev/null 2>"$d.err" &
  pid=$!
  for _ in $(seq 600); do
    grep -qE '^gem_shop;[1-9]' "$d/save_data.data" 2>/dev/null && break
    sleep 0.05
  done
  sleep "$extra"
  extra=0.3
  kill -"$signal" "$pid"
  wait "$pid"
  check "SIG$signal: exit status 0" "[ $? -eq 0 ]"
  check "SIG$signal: left through the pause" "grep -q 'leaving the game on a signal' '$d.err'"
  saved=$(facts "$d/save_data.data")
  echo "  saved: $saved"
  check "SIG$signal: the money shown is the money saved" \
    "[ \"\$(stat '$d.json')\" = \"\$(echo '$saved' | sed 's/ scene=.*//')\" ]"
  check "SIG$signal: sold gems are out of the file" "echo '$saved' | grep -q 'gems_add_up=True'"
  "$bin" --headless --frames 200 --data-dir "$d" --stats "$d.again.json" >/dev/null 2>&1
  again=$(facts "$d/save_data.data")
  check "SIG$signal: a restart keeps money, level and upgrades" \
    "[ \"\$(progress_of '$again')\" = \"\$(progress_of '$saved')\" ]"
  check "SIG$signal: a restart keeps the sold gems out" "echo '$again' | grep -q 'gems_add_up=True'"
done

# Under a file-size limit smaller than a wall, the wall's write fails: the game plays on, ends
# with status 0, and the file keeps what was written before.
d="$dir/limit"
(ulimit -f 1; "$bin" --headless --frames 200 --data-dir "$d" >/dev/null 2>"$d.err")
check "file-size limit: the game plays on and exits 0" "[ $? -eq 0 ]"
check "file-size limit: the failed write is logged" "grep -q 'File too large' '$d.err'"
check "file-size limit: the file keeps the records written before" \
  "grep -q '^player_stats;1;' '$d/save_data.data' && ! grep -q '^enviorment_manager;' '$d/save_data.data'"

# The window: the game goes on from the save the signal left; its close button ends it.
if [ -n "${DISPLAY:-}" ]; then
  d="$dir/TERM"
  before=$(facts "$d/save_data.data")
  "$bin" --autoplay --size 270x480 --data-dir "$d" --stats "$dir/window.json" \
    >/dev/null 2>"$dir/window.err" &
  pid=$!
  sleep 3
  # A window that never shows must not hang the test: the kill fails the status check.
  python3 "$here/close_window.py" "$pid" || kill -KILL "$pid"
  wait "$pid"
  check "window close: exit status 0" "[ $? -eq 0 ]"
  check "window close: left through the pause" "grep -q 'leaving the game' '$dir/window.err'"
  after=$(facts "$d/save_data.data")
  echo "  saved: $after"
  check "window close: the money shown is the money saved" \
    "[ \"\$(stat '$dir/window.json')\" = \"\$(echo '$after' | sed 's/ scene=.*//')\" ]"
  check "window close: nothing lost" \
    "python3 -c \"import sys; b, a = (dict(p.split('=') for p in s.split()) for s in sys.argv[1:3]); assert all(int(a[k]) >= int(b[k]) for k in ('level', 'tool', 'tray')) and a['gems_add_up'] == 'True', (b, a)\" '$before' '$after'"
else
  echo "skip: window close (no display)"
fi
exit $fail
