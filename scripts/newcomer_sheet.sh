#!/usr/bin/env bash
# The contact sheet of a newcomer's first minute (docs/newcomer_sheet.jpg): the one-finger
# script scripts/newcomer_minute.txt played with --input in a portrait phone (720x1280), a tall
# 19.5:9 phone (720x1560) and a landscape window (1280x720), pictured at the moments it meets:
# the start, the jump onto the wall, mining, down again, selling at the stall, the tent, the
# wall's foot, the climb back and the minute's end. Each picture is one windowed run to its
# moment (--input plays on fixed frames, so game time S is the same moment in every run). With
# a web build (scripts/build_web.sh) the script is also played in a phone's browser with real
# touches (tools/web-test/newcomer_screenshots.mjs, 720x1560 device pixels), a fourth row;
# WEB=0 leaves it out. Needs a display (xvfb-run) and ImageMagick.
#   scripts/newcomer_sheet.sh [OUT]   (default: build/newcomer)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/newcomer}
source scripts/lib/picture_runs.sh
out=$(cd "$out" && pwd)
script=scripts/newcomer_minute.txt
names=(1_start 2_jump 3_mining 4_down 5_selling 6_tent 7_wall_foot 8_climb_again 9_minute)
declare -A at=([1_start]=2.4 [2_jump]=3.3 [3_mining]=14 [4_down]=22.2 [5_selling]=26.5
               [6_tent]=33.5 [7_wall_foot]=40.8 [8_climb_again]=42.6 [9_minute]=59.5)

pixels() {  # SIZE: the script in that screen's pixels
  awk -v w="${1%x*}" -v h="${1#*x}" \
    '/^#/ || NF == 0 {print; next} {printf "%s %s %d %d\n", $1, $2, $3 * w, $4 * h}' "$script"
}
shoot() {  # NAME SIZE
  local d="$work/run_$1_$2" t=${at[$1]}
  "$bin" --size "$2" --seed 1 --data-dir "$d" --input "$work/script_$2.txt" \
    --screenshot "$out/$1_$2.png" --at "$t" --seconds "$(echo "$t + 0.1" | bc)" >/dev/null 2>&1 ||
    echo "no picture: $1 $2"
}
if [ "$web" = 1 ]; then
  (
    [ -d tools/web-test/node_modules ] ||
      (cd tools/web-test && npm ci --no-audit --no-fund --loglevel=error)
    moments=()
    for n in "${names[@]}"; do moments+=("${n}_web720x1560=${at[$n]}"); done
    cd tools/web-test &&
      node newcomer_screenshots.mjs "$OLDPWD/$web_build" "$out" "$OLDPWD/$script" \
        "${moments[@]}"
  ) >"$out/web_shots.log" 2>&1 || echo "the browser's pictures are not all there"
fi &
for size in "${sizes[@]}"; do
  pixels "$size" >"$work/script_$size.txt"
  for n in "${names[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$((jobs + 1))" ]; do sleep 1; done
    shoot "$n" "$size" &
  done
done
wait

rows=("${sizes[@]}")
if [ "$web" = 1 ]; then rows+=(web720x1560); fi
contact_sheet docs/newcomer_sheet.jpg "${rows[*]}" 200x+4+4 208x117+4+4 12 6 62 "${names[@]}"
echo "contact sheet: docs/newcomer_sheet.jpg; pictures in $out"
