#!/usr/bin/env bash
# The game's frame time in a real window: the bot plays level 1 on a fixed seed for a fixed
# number of frames (fixed 1/60 s steps, so every run shows the same moments), and the frames are
# summed up as p50/p95/p99 over
#   play   600 frames of level 1 from half a second after it appears,
#   blast  the 2 s from the first charge's blast (found from the blasts in the trace; seed 1:
#          24.5 s of game time, so a run plays 1,800 frames),
#   sale   the 2 s around the first sale (found from the money in the trace),
# with the scene scale the frames were drawn at. Timing is never a test: this is for people.
#
#   scripts/bench/game_frames.sh [--runs N] [--threads N|default] [--size WxH] [--bin PATH]
#                                [--cores LIST] [--seed N] [--frames N] [--blast-at S]
# --blast-at S measures the blast window from S instead of from the first blast the trace shows.
# RF_SCENE_SCALE, RF_SHADOW_TAPS, RF_PASS_TIMING and RF_MSAA pass through to the game. With
# --cores the game is pinned to those cores with taskset.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=3 threads=2 size=720x1280 bin=build/rockface cores="" seed=1 frames=1800 blast=""
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --threads) threads="$2"; shift 2 ;;
    --size) size="$2"; shift 2 ;;
    --bin) bin="$2"; shift 2 ;;
    --cores) cores="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --frames) frames="$2"; shift 2 ;;
    --blast-at) blast="$2"; shift 2 ;;
    *) echo "game_frames: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -x "$bin" ] || { echo "game_frames: no game binary at $bin (build first)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pin=()
[ -n "$cores" ] && pin=(taskset -c "$cores")
if [ "$threads" = default ]; then unset LP_NUM_THREADS; else export LP_NUM_THREADS="$threads"; fi
echo "game frames: $bin, ${size}, llvmpipe threads ${threads}, seed ${seed}${cores:+, cores $cores}," \
     "scale ${RF_SCENE_SCALE:-adaptive}, shadow taps ${RF_SHADOW_TAPS:-default}"
# Wall-clock frame times follow the machine's load; the processor time the run took (the game,
# llvmpipe's threads and the X server) per frame is given beside them as a steadier figure.
TIMEFORMAT='%U %S'
for run in $(seq 1 "$runs"); do
  { time RF_FRAME_TRACE="$work/trace$run" "${pin[@]}" xvfb-run -a -s "-screen 0 1280x1400x24" \
      "$bin" --autoplay --seed "$seed" --size "$size" --frames "$frames" --data-dir "$work/data$run" \
      >"$work/log$run" 2>&1 || { echo "game_frames: run $run failed:"; tail -5 "$work/log$run"; exit 1; }
  } 2>"$work/cpu$run"
  python3 - "$work/trace$run" "$run" "$blast" "$(cat "$work/cpu$run")" "$(cut -d' ' -f1 /proc/loadavg)" <<'PY'
import sys
path, run = sys.argv[1], sys.argv[2]
user, system = map(float, sys.argv[4].split())
load = sys.argv[5]
rows = [l.split() for l in open(path).read().splitlines()[1:]]
cols = open(path).readline().split()
frames = [dict(zip(cols, map(float, r))) for r in rows]
level = [f for f in frames if f['scene'] == 1]
if not level:
    sys.exit('game_frames: level 1 never showed')
start = level[0]['game_seconds'] + 0.5
play = [f for f in level if f['game_seconds'] >= start][:600]
def first_rise(key):
    return next((f['game_seconds'] for a, f in zip(level, level[1:]) if f[key] > a[key]), None)
blast = float(sys.argv[3]) if sys.argv[3] else first_rise('blasts')
sale_at = first_rise('money')
def q(values, p):
    v = sorted(values)
    return v[min(len(v) - 1, int(p * len(v)))]
def line(name, part):
    if not part:
        return f'  {name:6s} (none)'
    ms = [f['frame_ms'] for f in part]
    scales = sorted({round(f['scale'], 2) for f in part})
    s = (f"  {name:6s} {len(ms):4d} frames  p50 {q(ms, .5):6.1f}  p95 {q(ms, .95):6.1f}  "
         f"p99 {q(ms, .99):6.1f} ms  scale {'/'.join(map(str, scales))}")
    if any(f['opaque'] > 0 for f in part):
        s += '  passes p50: ' + ' '.join(
            f"{k} {q([f[k] for f in part], .5):.1f}"
            for k in ('shadow', 'opaque', 'sky', 'blended', 'resolve', 'ui'))
    return s
cpu = 1000.0 * (user + system) / len(frames)
blast_note = f', blast at {blast:.2f} s' if blast is not None else ', no blast'
print(f'run {run}: settled scale {play[-1]["scale"]:.2f}, processor {cpu:.1f} ms per frame, '
      f'load average {load}{blast_note}' if play else f'run {run}')
print(line('play', play))
print(line('blast', [f for f in level if blast is not None and blast <= f['game_seconds'] < blast + 2.0]))
print(line('sale', [f for f in level if sale_at is not None and sale_at - 0.5 <= f['game_seconds'] < sale_at + 1.5]))
PY
done
