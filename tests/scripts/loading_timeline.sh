#!/usr/bin/env bash
# Black box: a windowed start shows the loader before the game's first frame, and its loading
# bar, read from --stats frame by frame, only ever moves forward from empty to full before the
# level shows, at two phone shapes and a landscape window. Prints the timeline.
# shellcheck source=lib/black_box.sh
source "$(dirname "$0")/lib/black_box.sh"
if [ -z "${DISPLAY:-}" ]; then
  echo "skipped: no display; run under xvfb-run"
  exit 77
fi
for size in 720x1280 720x1560 1280x720; do
  d="$dir/$size"
  "$bin" --data-dir "$d" --size "$size" --frames 240 --stats "$d.json" >"$d.out" 2>&1 ||
    { cat "$d.out"; exit 1; }
  facts=$(python3 - "$d.json" <<'PY'
import json, sys
j = json.load(open(sys.argv[1]))['loading']
bar = j['bar']
back = [i for i in range(1, len(bar)) if bar[i][1] < bar[i - 1][1]]
print(f"first_pixel_ms={j['first_pixel_ms']:.0f} first_frame_ms={j['first_frame_ms']:.0f} "
      f"points={len(bar)} start={bar[0][1] if bar else -1:.2f} "
      f"end={bar[-1][1] if bar else -1:.2f} back={len(back)} "
      f"pixel_first={j['first_pixel_ms'] <= j['first_frame_ms']} "
      f"starts_empty={bool(bar) and bar[0][1] <= 0.05}")
PY
  )
  echo "$size: $facts"
  check "$size: the loader's colour shows before the first frame" \
    "[[ '$facts' == *'pixel_first=True '* ]]"
  check "$size: the bar starts empty" "[[ '$facts' == *starts_empty=True* ]]"
  check "$size: the bar is full before the level" "[[ '$facts' == *end=1.00* ]]"
  check "$size: the bar never goes back" "[[ '$facts' == *' back=0 '* ]]"
done
exit $fail
