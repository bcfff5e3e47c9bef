#!/usr/bin/env bash
# The bot's balance tables: the built-in bot plays a new game headless from level 1 on each seed.
# The game time of every level goes into one markdown table, with the wall's faults it met
# (jumps restarted on the wall, seconds hanging off the face); a second table gives, per level,
# the longest stretch without a gem freed or collected and the gem colours the level holds.
# Exits 1 when a level of the first loop (levels 1 to 4) took less than 90 s or more than
# 10 minutes, when one of them had a stretch of 20 s or more without a reward, when a level scene
# of the first loop brings no gem colour the earlier ones did not or the first loop misses one
# of the seven, or when a fault was met. Later loops' times are reported, not bounded.
#   bash scripts/bot_levels.sh [--levels N] [--seeds "1 2 3 4 5"] [--jobs 5] [--bin build/rockface]
# Runs the seeds side by side, at most --jobs at once; a few seconds of wall time per seed and
# level. ROCKFACE_CONTENT, when set, names another content folder to play.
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
first_loop = 4
low, high, stretch_bar = 90.0, 600.0, 20.0
colours = ["red", "green", "yellow", "purple", "white", "blue", "pink"]
bad = []

def entry(s, level):
    return next((e for e in runs[s] if e["level"] == level), None)

print("| level | " + " | ".join(f"seed {s}" for s in seeds) + " | min | max |")
print("|---:|" + "---:|" * (len(seeds) + 2))
for level in range(1, levels + 1):
    cells, times = [], []
    for s in seeds:
        e = entry(s, level)
        if e is None:
            cells.append("not passed")
            bad.append(f"seed {s}: level {level} not passed")
            continue
        t = e["seconds"]
        times.append(t)
        mark = ""
        if e["wall_rejumps"] or e["off_face_seconds"] > 0:
            mark = f" ({e['wall_rejumps']} re-jumps, {e['off_face_seconds']:.0f} s off the face)"
            bad.append(f"seed {s}: level {level}{mark}")
        if level <= first_loop and not low <= t <= high:
            bad.append(f"seed {s}: level {level} took {t:.0f} s")
        cells.append(f"{t:.0f} s{mark}")
    span = f"{min(times):.0f} s | {max(times):.0f} s" if times else "- | -"
    print(f"| {level} | " + " | ".join(cells) + f" | {span} |")

print()
print("Longest stretch without a gem freed or collected, and the gem colours of each level "
      "(new ones in bold):")
print()
print("| level | " + " | ".join(f"seed {s}" for s in seeds) + " | max | gem colours |")
print("|---:|" + "---:|" * (len(seeds) + 1) + "---|")
seen = [set() for _ in seeds]
for level in range(1, levels + 1):
    cells, stretches, level_colours = [], [], set()
    for k, s in enumerate(seeds):
        e = entry(s, level)
        if e is None or "longest_without_reward" not in e:
            cells.append("-")
            continue
        w = e["longest_without_reward"]
        stretches.append(w)
        cells.append(f"{w:.1f} s")
        mine = set(e["gem_colours"])
        level_colours |= mine
        if level <= first_loop:
            if w >= stretch_bar:
                bad.append(f"seed {s}: level {level} went {w:.1f} s without a reward")
            if not mine - seen[k]:
                bad.append(f"seed {s}: level {level} brings no new gem colour")
        seen[k] |= mine
        if level == first_loop and len(seen[k]) < len(colours):
            bad.append(f"seed {s}: the first loop lacks {sorted(set(colours) - seen[k])}")
    earlier = set().union(*(set(e["gem_colours"]) for s in seeds for e in runs[s]
                            if e["level"] < level and "gem_colours" in e))
    names = [f"**{c}**" if c not in earlier else c for c in colours if c in level_colours]
    top = f"{max(stretches):.1f} s" if stretches else "-"
    print(f"| {level} | " + " | ".join(cells) + f" | {top} | {', '.join(names)} |")
if bad:
    print("\nfirst loop outside 90 s to 10 min, a stretch of 20 s without a reward, no new gem "
          "colour, or a wall fault:\n  " + "\n  ".join(bad))
    sys.exit(1)
PY
