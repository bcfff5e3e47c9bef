#!/usr/bin/env bash
# The bot's balance table: the built-in bot plays a new game headless from level 1 on each seed
# and the game time of every level goes into one markdown table, with the wall's faults it met
# (jumps restarted on the wall, seconds hanging off the face). Exits 1 when a level took less
# than 90 s or more than 10 minutes, or when a fault was met.
#   bash scripts/bot_levels.sh [--levels N] [--seeds "1 2 3 4 5"] [--jobs 5] [--bin build/rockface]
# Runs the seeds side by side, at most --jobs at once; about a minute of wall time per seed for
# twelve levels.
set -euo pipefail
cd "$(dirname "$0")/.."
levels=12
seeds="1 2 3 4 5"
jobs=5
bin=build/rockface
while [ $# -gt 0 ]; do
  case "$1" in
    --levels) levels="$2"; shift 2 ;;
    --seeds) seeds="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --bin) bin="$2"; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
[ -x "$bin" ] || { echo "no game binary at $bin; build first (scripts/build.sh)" >&2; exit 2; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cap=$((levels * 600 + 120))

for seed in $seeds; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
  "$bin" --headless --autoplay --seed "$seed" --until-level $((levels + 1)) --seconds "$cap" \
      --data-dir "$dir/data$seed" --stats "$dir/stats$seed.json" >"$dir/out$seed" 2>/dev/null &
done
wait

python3 - "$dir" "$levels" $seeds <<'PY'
import json, sys
folder, levels, seeds = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
runs = {s: json.load(open(f"{folder}/stats{s}.json"))["levels"] for s in seeds}
low, high = 90.0, 600.0
bad = []
print("| level | " + " | ".join(f"seed {s}" for s in seeds) + " | min | max |")
print("|---:|" + "---:|" * (len(seeds) + 2))
for level in range(1, levels + 1):
    cells, times = [], []
    for s in seeds:
        entry = next((e for e in runs[s] if e["level"] == level), None)
        if entry is None:
            cells.append("not passed")
            bad.append(f"seed {s}: level {level} not passed")
            continue
        t = entry["seconds"]
        times.append(t)
        mark = ""
        if entry["wall_rejumps"] or entry["off_face_seconds"] > 0:
            mark = f" ({entry['wall_rejumps']} re-jumps, {entry['off_face_seconds']:.0f} s off the face)"
            bad.append(f"seed {s}: level {level}{mark}")
        if not low <= t <= high:
            bad.append(f"seed {s}: level {level} took {t:.0f} s")
        cells.append(f"{t:.0f} s{mark}")
    span = f"{min(times):.0f} s | {max(times):.0f} s" if times else "- | -"
    print(f"| {level} | " + " | ".join(cells) + f" | {span} |")
if bad:
    print("\noutside 90 s to 10 min, or a wall fault:\n  " + "\n  ".join(bad))
    sys.exit(1)
PY
