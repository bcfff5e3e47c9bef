#!/usr/bin/env bash
# Black box: SIGTERM, SIGINT and SIGHUP (a closed terminal) in the middle of a level leave
# through the app pause with status 0 (closing the window: window_close_saves.sh). The money shown at the end is the money
# saved; a restart keeps the money, the level, the upgrades and the absence of the gems sold. A
# file-size limit fails a save instead of killing the game.
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=lib/black_box.sh
source "$here/lib/black_box.sh"
# shellcheck source=lib/save_facts.sh
source "$here/lib/save_facts.sh"

# Headless, the bot plays; the signal lands once it has sold something, the second one a moment
# later, in the middle of what it does next.
extra=0
for signal in TERM INT HUP; do
  d="$dir/$signal"
  "$bin" --headless --autoplay --seed 3 --seconds 900 --data-dir "$d" --stats "$d.json" \
    >/dev/null 2>"$d.err" &
  pid=$!
  sold=0
  wait_for_sale "$d" && sold=1
  # A signal before any sale proves nothing about a sale's money.
  check "SIG$signal: the bot sold within 30 s" "[ $sold -eq 1 ]"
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

exit $fail
