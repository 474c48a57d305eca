#!/usr/bin/env bash
# Builds the Windows program from this Debian machine and packs it the two ways a club takes it:
#   velmoc-<version>-win64.zip          portable: unpack anywhere and start velmoc.exe
#   velmoc-<version>-win64-setup.exe    installer (per user, no administrator rights)
# Both land in build-win/. The Windows SDK comes from scripts/windows/build-sdk.sh (cached under
# ${XDG_CACHE_HOME:-~/.cache}/velmoc, or given as $VELMOC_WIN_SDK).
#
#   bash scripts/windows/build.sh [--tests]     --tests also builds the test programs for Wine
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/../.."
here=scripts/windows
build=build-win
with_tests=0
[ "${1:-}" = "--tests" ] && with_tests=1

bash scripts/install-deps.sh g++-mingw-w64-x86-64-posix cmake ninja-build pkg-config qt6-base-dev-tools \
  qt6-tools-dev-tools qt6-l10n-tools librsvg2-bin icoutils nsis zip fonts-ipafont-gothic

started=$(date +%s)
sdk="$(bash "$here/build-sdk.sh" | tail -n 1)"
echo "== SDK: $sdk"
export VELMOC_WIN_SDK_PREFIX="$sdk"
export PKG_CONFIG_LIBDIR="$sdk/lib/pkgconfig"
unset PKG_CONFIG_PATH

# The sound cues are synthesized at build time by a program of this machine.
mkdir -p "$build/host"
if [ ! -x "$build/host/velmoc_gen_sounds" ] || [ scripts/gen_sounds.cpp -nt "$build/host/velmoc_gen_sounds" ]; then
  g++ -std=c++20 -O2 -Isrc scripts/gen_sounds.cpp -o "$build/host/velmoc_gen_sounds"
fi

cmake --preset windows \
  -DVELMOC_HOST_GEN_SOUNDS="$PWD/$build/host/velmoc_gen_sounds" >/dev/null
targets=(velmoc)
# With the tests: the test programs, the helper that ends the session, and the network dialog,
# which compiles on every system though a build without the board server links it nowhere.
[ "$with_tests" -eq 1 ] && targets+=(game_tests files_tests settings_tests end_session velmoc_ui_net)
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}"

bash "$here/pack.sh" "$build" "$sdk"
echo "== Windows build finished in $(($(date +%s) - started)) s"
