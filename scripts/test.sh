#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the unit and scene tests,
# the black-box runs of the binary, the window tests under a virtual X server and the web build
# in headless Chromium; then the unit and scene tests once more under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install_deps.sh --web
bash scripts/build.sh
export ROCKFACE_WEB_TEST=1
jobs=$(nproc)

# The window tests need a display: give them a virtual one when there is none.
run_ctest() {
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24" ctest "$@"
  else
    ctest "$@"
  fi
}
run_ctest --test-dir build --output-on-failure -j "$jobs"

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRF_SANITIZE=ON >/dev/null
ninja -C build-sanitize
# Without a display the window tests skip themselves: the system's GL driver is not ours to
# check, and its leaks would drown ours.
# The kill-point test restarts the game some two hundred times: a minute and more under the
# sanitizers, for the same code the table of save faults runs there already.
env -u DISPLAY ASAN_OPTIONS=abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs" -E '^script\.|^KillPoint\.'

# The save-file fuzzer (clang's libFuzzer) for a bounded time, from the kept cases: the store's
# reader and every owner's record parsing as the game starts on each file. What it finds is
# written to build-fuzz/ and belongs in tests/content/save_fuzz/cases once mended.
# -O1 builds in two thirds of the time of -O3 and runs the inputs as fast: a level start per
# input dominates either way.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_C_FLAGS=-O1 -DCMAKE_CXX_FLAGS=-O1 \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DRF_FUZZ=ON -DRF_BUILD_TESTS=OFF \
  >/dev/null
ninja -C build-fuzz fuzz_save
corpus=$(mktemp -d)
cp tests/content/save_fuzz/cases/* "$corpus"
build-fuzz/fuzz_save -max_total_time=25 -timeout=20 -print_final_stats=1 \
  -artifact_prefix=build-fuzz/ "$corpus"
rm -rf "$corpus"
