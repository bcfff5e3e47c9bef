#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the unit and scene tests,
# the black-box runs of the binary, and the window tests under a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install_deps.sh
bash scripts/build.sh
# The window tests need a display: give them a virtual one when there is none.
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build --output-on-failure -j "$(nproc)"
fi
exec ctest --test-dir build --output-on-failure -j "$(nproc)"
