#!/usr/bin/env bash
# Installs every Debian package the build, the game and the tests need; safe to run again.
#   --web  also the web target's toolchain and its browser test: emscripten (with the node
#          modules it runs on), Chromium, and npm for the test's driver
#   --docs also ImageMagick, which lays out the screenshots' contact sheet
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libopenal-dev
  libglm-dev libstb-dev nlohmann-json3-dev libfmt-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  clang-14 libclang-rt-14-dev clang-format python3
)
for arg in "$@"; do
  case "$arg" in
    --web)
      packages+=(emscripten node-acorn chromium)
      # A Node.js installed from its own packages brings npm; Debian's nodejs has it apart.
      command -v npm >/dev/null || packages+=(npm)
      ;;
    --docs) packages+=(imagemagick) ;;
    *) echo "install_deps.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
