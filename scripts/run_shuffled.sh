#!/usr/bin/env bash
# Runs every test binary of a build folder once whole, in one process, in a shuffled order:
# a test that passes only alone (under ctest each test is a process of its own) hides a fault
# in its fixture or in the engine's global state. Each binary gets a virtual display of its own.
# Extra arguments go to every binary (a --gtest_filter, say). RF_PRELOAD names
# libraries to preload into each (the sanitizer run keeps the GL driver loaded with it).
#   bash scripts/run_shuffled.sh BUILD_DIR [GTEST_ARGS...]
# On a failure the binary's output names the seed of its order (--gtest_random_seed=N
# repeats it).
set -euo pipefail
build="${1:?usage: run_shuffled.sh BUILD_DIR [GTEST_ARGS...]}"
shift
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

run_one() {
  local bin="$1" logs="$2"
  shift 2
  local name
  name=$(basename "$bin")
  local preload=()
  [ -z "${RF_PRELOAD:-}" ] || preload=(env "LD_PRELOAD=$RF_PRELOAD")
  # A virtual display of its own for each binary: another binary's window taking the focus
  # would cancel a held mouse button, and Xvfb's -displayfd takes a free number without the
  # race of xvfb-run -a started side by side.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$logs/$name.display" 2>/dev/null &
  local xvfb=$!
  for _ in $(seq 100); do
    [ -s "$logs/$name.display" ] && break
    sleep 0.1
  done
  local status=0
  DISPLAY=":$(cat "$logs/$name.display")" "${preload[@]}" "$bin" --gtest_shuffle "$@" \
    >"$logs/$name.log" 2>&1 || status=$?
  kill "$xvfb" 2>/dev/null
  if [ "$status" -eq 0 ]; then
    echo "ok: $name ($(grep -o 'a seed of [0-9]*' "$logs/$name.log" | head -1))"
  else
    echo "FAIL: $name (exit status $status)"
    tail -n 60 "$logs/$name.log"
    return 1
  fi
}
export -f run_one

find "$build" -maxdepth 1 -name 'test_*' -type f -executable | sort |
  xargs -P "$(nproc)" -I{} bash -c 'run_one "$@"' _ {} "$logs" "$@"
