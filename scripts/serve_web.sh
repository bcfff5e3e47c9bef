#!/usr/bin/env bash
# Serves build-web/ on the local network, so that a phone on the same network can open the
# game:   bash scripts/serve_web.sh [PORT]      (8080 by default; build first with build_web.sh)
# npm's http-server (tools/serve) gives .wasm, .webmanifest and the rest their content types
# and tells the browser not to cache, so a rebuilt page is fetched anew.
# A phone opens the page over plain http and plays it, but browsers give a page a service
# worker (offline starts, installing to the home screen) only from https or from localhost: on
# Android, `adb reverse tcp:PORT tcp:PORT` over USB and http://localhost:PORT/ on the phone.
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8080}"
if [ ! -f build-web/sw.js ]; then
  echo "serve_web.sh: build-web/ holds no page yet: run bash scripts/build_web.sh" >&2
  exit 1
fi
bash scripts/install_deps.sh --web
(cd tools/serve && npm ci --no-audit --no-fund --loglevel=error)
for address in $(hostname -I 2>/dev/null); do
  case "$address" in *:*) address="[$address]" ;; esac
  echo "open http://$address:$port/ on a phone on the same network"
done
echo "or http://localhost:$port/ on this machine, or on an Android phone after adb reverse tcp:$port tcp:$port"
exec tools/serve/node_modules/.bin/http-server build-web -a 0.0.0.0 -p "$port" -c-1 --no-dotfiles
