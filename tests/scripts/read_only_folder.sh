#!/usr/bin/env bash
# Black box: a data folder that turns read-only under a running game. The bot plays on from the
# game's state in memory across the level change, each level with a wall of its own; once the
# folder can be written again the file catches up with all of it, and a restart goes on from
# there. Needs a read-only bind mount (root); skipped without one.
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=lib/black_box.sh
source "$here/lib/black_box.sh"

d="$dir/data"
"$bin" --headless --frames 300 --seed 3 --data-dir "$d" >/dev/null 2>&1
if ! { mount --bind "$d" "$d" && mount -o remount,bind,ro "$d"; } 2>/dev/null; then
  umount "$d" 2>/dev/null
  echo "skipped: cannot make the data folder read-only here"
  exit 77
fi
trap 'umount "$d" 2>/dev/null; rm -rf "$dir"' EXIT
cp "$d/save_data.data" "$dir/level1.data"

# Line by line, so that the test sees level 3 begin: the folder is writable again for the whole
# of level 3, before the game ends at level 4.
stdbuf -oL "$bin" --headless --autoplay --seed 3 --seconds 1500 --until-level 4 --progress \
  --data-dir "$d" --stats "$dir/stats.json" >"$dir/progress.txt" 2>"$dir/err" &
pid=$!
for _ in $(seq 1200); do
  grep -q 'scene=3 (level3)  level=3' "$dir/progress.txt" && break
  sleep 0.05
done
check "read-only: the game reaches level 3 from its memory" "grep -q 'scene=3 (level3)  level=3' '$dir/progress.txt'"
check "read-only: the file is as it was" "cmp -s '$dir/level1.data' '$d/save_data.data'"
# The first level's wall comes back from the file; levels 2 and 3 each lay one of their own.
check "read-only: each later level starts a wall of its own" \
  "[ \$(grep -c 'Loading Rocks' '$dir/err') -eq 1 ] && [ \$(grep -c 'save rocks' '$dir/err') -ge 2 ]"
mount -o remount,bind,rw "$d"
wait "$pid"
check "the game ends at level 4 with status 0" "[ $? -eq 0 ] && grep -q 'level=4' '$dir/progress.txt'"
played=$(python3 -c "import json,sys; s=json.load(open(sys.argv[1])); print(s['level'], s['money'])" "$dir/stats.json")
saved=$(awk -F';' '$1 == "player_stats" { print $2, $3; exit }' "$d/save_data.data")
echo "  played: $played, saved: $saved"
check "writable again: the file holds the level and money played" "[ '$played' = '$saved' ]"
"$bin" --headless --frames 300 --data-dir "$d" --stats "$dir/again.json" >/dev/null 2>&1
again=$(python3 -c "import json,sys; s=json.load(open(sys.argv[1])); print(s['level'], s['money'])" "$dir/again.json")
check "a restart goes on at that level with that money" "[ '$again' = '$played' ]"
exit $fail
