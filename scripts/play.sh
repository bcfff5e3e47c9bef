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
echo "No display found: the built-in bot plays the game headless for 5 minutes of game time instead."
exec ./build/rockface --headless --autoplay --seconds 300 --progress "$@"
