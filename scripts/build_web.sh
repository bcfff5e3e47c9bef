#!/usr/bin/env bash
# Builds the web target into build-web/: index.html and its script, rockface.js, rockface.wasm,
# rockface.data (the level files and the font), the manifest with its icons and the service
# worker sw.js. scripts/serve_web.sh serves that folder to a phone, e.g. .../?--seed=7
# Extra arguments go to ninja (e.g. -j6).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install_deps.sh --web
# Debian's emscripten runs its JavaScript passes on node with Debian's shared node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DRF_BUILD_TESTS=OFF >/dev/null
ninja -C build-web "$@"
