#!/usr/bin/env bash
# A newcomer's first moves through --input scripts, as a first-time player makes them with one
# finger: pushed straight up the screen from its lower middle, he is on the wall within three
# seconds, on a portrait phone, a tall one and a landscape window (headless, and in a real window
# where there is a display); later, down off the wall and walking left, he sells at the stall.
# shellcheck source=lib/black_box.sh
source "$(dirname "$0")/lib/black_box.sh"

down=2.5  # the level is up by then (checked)
# push W H: the finger down at the lower middle, pushed up a tenth of the screen, held.
push() {
  local w=$1 h=$2 x=$(($1 / 2)) y=$(($2 * 8 / 10)) step=$(($2 / 40))
  echo "# one finger pushed straight up the screen"
  echo "$down began $x $y"
  for i in 1 2 3 4; do echo "$(echo "$down + $i * 0.025" | bc) moved $x $((y - i * step))"; done
  echo "$(echo "$down + 3" | bc) ended $x $((y - 4 * step))"
}
field() {  # STATS EXPRESSION over s, the stats object
  python3 -c "import json, sys; s = json.load(open(sys.argv[1])); print($2)" "$1"
}

for size in 720x1280 720x1560 1280x720; do
  w=${size%x*} h=${size#*x}
  push "$w" "$h" >"$dir/push_$size.txt"
  "$bin" --headless --size "$size" --seed 1 --data-dir "$dir/before_$size" \
    --seconds "$(echo "$down - 0.1" | bc)" --stats "$dir/before_$size.json" >/dev/null 2>&1
  check "$size: the level is up, the miner on the ground, when the finger goes down" \
    "[ \"\$(field '$dir/before_$size.json' \"s['scene'] == 1 and s['player']['on_ground']\")\" = True ]"
  "$bin" --headless --size "$size" --seed 1 --data-dir "$dir/push_$size" --input "$dir/push_$size.txt" \
    --seconds "$(echo "$down + 3" | bc)" --stats "$dir/push_$size.json" >/dev/null 2>&1
  check "$size headless: pushed up, he is on the wall within 3 s" \
    "[ \"\$(field '$dir/push_$size.json' \"not s['player']['on_ground'] and s['player']['y'] > 2\")\" = True ]"
  if [ -n "${DISPLAY:-}" ]; then
    "$bin" --size "$size" --seed 1 --data-dir "$dir/window_$size" --input "$dir/push_$size.txt" \
      --seconds "$(echo "$down + 3" | bc)" --stats "$dir/window_$size.json" >/dev/null 2>&1
    check "$size window: pushed up, he is on the wall within 3 s" \
      "[ \"\$(field '$dir/window_$size.json' \"not s['player']['on_ground'] and s['player']['y'] > 2\")\" = True ]"
  fi
done

# Up the wall, a few gems mined standing still, down again, and a walk to the left: the stall
# sells what he carries as he comes by it.
cat >"$dir/sell.txt" <<'SCRIPT'
2.5 began 360 1000
2.6 moved 360 900
3.8 ended 360 900
# standing still on the wall, he swings at the rock in front
20.0 began 360 700
20.1 moved 360 850
23.0 ended 360 850
# down on the ground: one finger dragged to the left and held
24.0 began 360 1000
24.1 moved 200 1000
28.0 ended 200 1000
SCRIPT
for t in 23.9 30; do
  "$bin" --headless --size 720x1280 --seed 1 --data-dir "$dir/sell_$t" --input "$dir/sell.txt" \
    --seconds "$t" --stats "$dir/sell_$t.json" >/dev/null 2>&1
done
check "down off the wall with gems, he carries them on the ground" \
  "[ \"\$(field '$dir/sell_23.9.json' \"s['player']['on_ground'] and s['player']['collected_money'] > 0 and s['money'] == 0\")\" = True ]"
check "walking left past the stall sells them" \
  "[ \"\$(field '$dir/sell_30.json' \"s['money'] > 0 and s['money'] == s['player']['collected_money']\")\" = True ]"
exit $fail
