#!/usr/bin/env bash
# Configures and builds into build/ (the game binary is build/rockface). RF_WERROR=ON makes
# every warning an error, as CI builds.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRF_WERROR="${RF_WERROR:-OFF}" >/dev/null
ninja -C build "$@"
