#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need.
# Checks first, so a second run on a ready machine takes a moment and needs no network.
#   scripts/install-deps.sh              everything (build, run, test)
#   scripts/install-deps.sh PACKAGE...   those packages (the Windows build's tools, say)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev qt6-httpserver-dev qt6-websockets-dev libqrencode-dev
  libsdl2-dev libsdl2-mixer-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  fonts-ipafont-gothic
  xvfb xauth xdotool imagemagick
  qt6-tools-dev qt6-l10n-tools
  librsvg2-bin
  dpkg-dev lintian appstream desktop-file-utils
  chromium nodejs
)
own_list=0
if [ $# -gt 0 ]; then
  packages=("$@")
  own_list=1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# Debian's npm, unless a Node from elsewhere brought its own (the two packages conflict).
if [ "$own_list" -eq 0 ] && ! command -v npm >/dev/null &&
  ! printf '%s\n' "${missing[@]}" | grep -qx nodejs; then
  missing+=(npm)
fi

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
if ! command -v npm >/dev/null; then
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends npm
fi
