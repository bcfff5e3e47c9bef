#!/usr/bin/env bash
# The web build in headless Chromium with a phone's page size and real touches: it starts, draws,
# takes a touch and keeps its save file over a reload (tools/web-test/web_test.mjs). It installs
# and builds a second target, so it runs only when asked; the native binary ($1) is not used.
# Then the sound and the pause panel with touches (tools/web-test/sound_settings_test.mjs), and
# two tabs on one storage, of which one plays (tools/web-test/two_tabs_test.mjs).
# The page's screenshot is left as web_page.png in the working folder.
set -euo pipefail
if [ "${ROCKFACE_WEB_TEST:-}" != 1 ]; then
  echo "skipped: set ROCKFACE_WEB_TEST=1"
  exit 77
fi
shot="$PWD/web_page.png"
root="$(cd "$(dirname "$0")/../.." && pwd)"
bash "$root/scripts/build_web.sh"
cd "$root/tools/web-test"
npm ci --no-audit --no-fund --loglevel=error
node web_test.mjs "$root/build-web" "$shot"
node sound_settings_test.mjs "$root/build-web"
node two_tabs_test.mjs "$root/build-web"
