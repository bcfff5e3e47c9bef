#!/usr/bin/env bash
# The screenshots of the README and the contact sheet in docs/: the bot's game on seed 1 at the
# moments a player meets (the start, mining, the tray full, selling, the tent, the level change
# and each of the four levels), in a portrait phone (720x1280), a tall 19.5:9 phone (720x1560)
# and a landscape window (1280x720). A headless run of the bot finds the moments; each picture
# is then one windowed run to that moment (the same seed plays the same game), the later levels
# from the save file the headless run left there. Needs a display (xvfb-run) and ImageMagick
# (scripts/install_deps.sh --docs). With a web build (scripts/build_web.sh) the same moments are
# also taken in a phone's browser (tools/web-test/game_screenshots.mjs, 720x1560 device pixels),
# a fourth row of the sheet; WEB=0 leaves them out.
#   scripts/screenshots.sh [OUT]   (default: build/screens; the sheet is docs/contact_sheet.jpg)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/screens}
source scripts/lib/picture_runs.sh

# The moments, from the bot's log of a headless game.
"$bin" --headless --autoplay --seed 1 --data-dir "$work/probe" --until-level 4 >/dev/null
log="$work/probe/rockface.log"
first() { grep -m1 -E "$1" "$log" | sed -E 's/^bot ([0-9.]+) s.*/\1/'; }
started() { grep -m1 "bot: level $1 started at" "$log" | sed -E 's/.* at ([0-9.]+) s/\1/'; }
plus() { echo "$1 + $2" | bc; }
declare -A at
at[1_start]=$(plus "$(started 1)" 1.2)
at[2_mining]=$(plus "$(first ': mining at')" 1.5)
at[3_tray_full]=$(plus "$(first ': descending at .*carrying 15 ')" 0.1)
at[4_selling]=$(plus "$(first ': selling at')" 0.4)
at[5_tent]=$(plus "$(first ': buying at')" 0.5)
# The level's end: the "level complete" panel, before the screen fades to the loading screen.
at[6_level_change]=$(plus "$(first ': leaving at')" 0.3)

# A save file at the start of each later level, for the level pictures.
for level in 2 3 4; do
  "$bin" --headless --autoplay --seed 1 --data-dir "$work/level$level" --until-level "$level" \
    >/dev/null
done

shoot() {  # NAME SIZE TIME [DATA]
  local d="$work/run_$1_$2"
  if [ -n "${4:-}" ]; then cp -r "$4" "$d"; fi
  "$bin" --autoplay --seed 1 --data-dir "$d" --size "$2" --screenshot "$out/$1_$2.png" \
    --at "$3" --seconds "$(plus "$3" 0.1)" >/dev/null 2>&1 || echo "no picture: $1 $2"
}
web_shots() {  # the browser's pictures, one run for level 1 and one per later level
  local moments=()
  for name in "${!at[@]}"; do moments+=("$name=${at[$name]}"); done
  for level in 2 3 4; do moments+=("7_level$level=6@$work/level$level"); done
  mkdir -p "$work/web"
  rm -f "$out"/*_web720x1560.png
  [ -d tools/web-test/node_modules ] ||
    (cd tools/web-test && npm ci --no-audit --no-fund --loglevel=error)
  (cd tools/web-test && node game_screenshots.mjs "$OLDPWD/$web_build" "$work/web" "${moments[@]}") \
    || echo "the browser's pictures are not all there"
  for f in "$work"/web/*.png; do
    [ -e "$f" ] && cp "$f" "$out/$(basename "$f" .png)_web720x1560.png"
  done
}
if [ "$web" = 1 ]; then web_shots > "$out/web_shots.log" 2>&1 & fi
wait_turn() {
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
}
for size in "${sizes[@]}"; do
  for name in "${!at[@]}"; do
    wait_turn
    shoot "$name" "$size" "${at[$name]}" &
  done
  for level in 2 3 4; do
    wait_turn
    shoot "7_level$level" "$size" 6 "$work/level$level" &
  done
done
wait

rows=("${sizes[@]}")
if [ "$web" = 1 ]; then rows+=(web720x1560); fi
contact_sheet docs/contact_sheet.jpg "${rows[*]}" 240x+6+6 480x270+6+6 14 8 80 \
  1_start 2_mining 3_tray_full 4_selling 5_tent 6_level_change 7_level2 7_level3 7_level4
# The README's opening picture: four of the tall phone's moments.
montage "$out"/2_mining_720x1560.png "$out"/5_tent_720x1560.png "$out"/3_tray_full_720x1560.png \
  "$out"/7_level4_720x1560.png -tile 4x1 -geometry 320x+6+6 -quality 85 docs/phone_views.jpg
echo "contact sheet: docs/contact_sheet.jpg, docs/phone_views.jpg; pictures in $out"
