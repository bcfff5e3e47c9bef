#!/usr/bin/env bash
# Installs what is missing, checks the include layers and the formatting, builds everything
# with warnings as errors and runs every test: the unit and scene tests, the black-box runs of
# the binary, the window tests under a virtual X server and the web build in headless Chromium;
# then every test binary once more whole and shuffled under AddressSanitizer and UBSan.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install_deps.sh --web

# What needs no build: every include points down the link graph, and the code is formatted.
python3 tools/check_includes.py

git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run --Werror

RF_WERROR=ON bash scripts/build.sh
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

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRF_SANITIZE=ON -DRF_WERROR=ON \
  >/dev/null
ninja -C build-sanitize
# Under the sanitizers each test binary runs once whole, shuffled, so that a test that passes
# only alone fails here; the window tests on the virtual display, with the system GL driver's
# own leaks suppressed by name (tests/sanitizers/lsan.supp). The kill-point test restarts the
# game some two hundred times: a minute and more under the sanitizers, for the same code the
# table of save faults runs there already.
# The GL driver and EGL, preloaded, stay loaded to the end: unloaded with each window, the
# blocks they keep could not be told from ours (tests/sanitizers/lsan.supp).
gl_libs=$(find /usr/lib /lib -path '*/dri/swrast_dri.so' -o -name 'libEGL.so.1' -o \
  -name 'libEGL_mesa.so.0' 2>/dev/null | sort -u | tr '\n' ' ')
ASAN_OPTIONS=abort_on_error=1:verify_asan_link_order=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0" \
  RF_PRELOAD="$gl_libs" bash scripts/run_shuffled.sh build-sanitize --gtest_filter='-KillPoint.*'

# The save-file fuzzer (clang's libFuzzer) for a bounded time, from the kept cases: the store's
# reader and every owner's record parsing as the game starts on each file. What it finds is
# written to build-fuzz/ and belongs in tests/content/save_fuzz/cases once mended.
# -O1 builds in two thirds of the time of -O3 and runs the inputs as fast: a level start per
# input dominates either way.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_C_FLAGS=-O1 -DCMAKE_CXX_FLAGS=-O1 \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DRF_FUZZ=ON -DRF_BUILD_TESTS=OFF -DRF_WERROR=ON \
  >/dev/null
ninja -C build-fuzz fuzz_save
corpus=$(mktemp -d)
cp tests/content/save_fuzz/cases/* "$corpus"
build-fuzz/fuzz_save -max_total_time=25 -timeout=20 -print_final_stats=1 \
  -artifact_prefix=build-fuzz/ "$corpus"
rm -rf "$corpus"
