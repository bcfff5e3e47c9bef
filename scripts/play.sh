#!/usr/bin/env bash
# Installs what is missing, builds and starts the game. Without a display it says so and plays
# headless with the built-in bot, printing its progress.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install_deps.sh
bash scripts/build.sh rockface
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/rockface "$@"
fi
echo "No display found: running the game headless with the built-in bot instead."
exec ./build/rockface --headless --seconds 60 --progress "$@"
