#!/usr/bin/env bash
# Black box: damaged save files that would leave a level no one can pass. Each case takes a
# save the bot left at the start of level 3, damages it, and lets the bot play on from it: the
# start logs its repair, and the bot passes the level it finds within 1500 s of game time.
#   stale_stats   a stale "player_stats;1;0;1" line above the real record
#   nul_in_id     one zero byte inside "player_stats" on the first line
#   scene_range   the stored scene out of range (9)
#   copied_blocks 12,000 copies of a block record: no more blocks than the wall's cells are kept
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=lib/black_box.sh
source "$here/lib/black_box.sh"

level3="$dir/level3"
"$bin" --headless --autoplay --until-level 3 --seed 1 --data-dir "$level3" >/dev/null 2>&1
check "a save at the start of level 3" "grep -q '^player_stats;3;' '$level3/save_data.data'"
save="$level3/save_data.data"

damage() {
  case $1 in
    stale_stats) { echo 'player_stats;1;0;1'; cat "$save"; } ;;
    nul_in_id) python3 -c "import sys; sys.stdout.buffer.write(open(sys.argv[1], 'rb').read().replace(b'player_stats', b'player\0stats', 1))" "$save" ;;
    scene_range) sed '1s/^player_stats;\([0-9]*\);\([0-9]*\);.*/player_stats;\1;\2;9/' "$save" ;;
    copied_blocks)
      python3 - "$save" <<'PY'
import sys
lines = open(sys.argv[1]).read().split('\n')[:-1]
block = next(l for l in lines if ';rock_1_1;' in l).split(';')
copies = [';'.join([str(5000000 + n)] + block[1:]) for n in range(12000)]
sys.stdout.write('\n'.join(lines[:3] + copies + lines[3:]) + '\n')
PY
      ;;
  esac
}

# case, the repair's log line, the level the bot must reach
while read -r name repair until; do
  d="$dir/$name"
  mkdir -p "$d"
  damage "$name" >"$d/save_data.data"
  "$bin" --headless --autoplay --until-level "$until" --seconds 1500 --seed 1 --data-dir "$d" \
    --stats "$d.json" >/dev/null 2>"$d.err"
  check "$name: exit status 0" "[ $? -eq 0 ]"
  check "$name: the repair is logged" "grep -q '$repair' '$d.err'"
  reached=$(python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['level'])" "$d.json" 2>/dev/null)
  check "$name: the bot reaches level $until (reached ${reached:-none})" "[ '${reached:-0}' -ge $until ]"
done <<'CASES'
stale_stats later.line.*player_stats 2
nul_in_id does.not.fit.this.scene 2
scene_range does.not.fit.this.scene 4
copied_blocks block.record.*beyond.the.wall 4
CASES

# The bound itself: after the start, the file holds no more blocks than the wall has cells.
d="$dir/bound"
mkdir -p "$d"
damage copied_blocks >"$d/save_data.data"
"$bin" --headless --frames 200 --data-dir "$d" >/dev/null 2>&1
blocks=$(grep -c '^[0-9-]*;rock_' "$d/save_data.data")
check "copied_blocks: the file keeps at most the wall's 180 cells of blocks (kept $blocks)" \
  "[ $blocks -le 180 ] && [ $blocks -gt 0 ]"
exit $fail
