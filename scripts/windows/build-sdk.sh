#!/usr/bin/env bash
# Builds the Windows SDK that the cross-build of velmoc.exe links against: Qt (Core, Gui, Widgets,
# Network, the windows and offscreen platform plugins), Qt WebSockets, Qt HttpServer, SDL2,
# SDL2_mixer (WAV), zlib, libqrencode and GoogleTest, all from Debian's own source packages of the
# versions the Linux build uses, compiled with mingw-w64. Qt WebSockets and Qt HttpServer are
# left out where the mirror lacks their sources (the program is then built without the board
# server).
#
#   bash scripts/windows/build-sdk.sh           prints the SDK's folder on its last line
#   bash scripts/windows/build-sdk.sh --ready   the same when it is built already, else fails
#
# The SDK goes to ${XDG_CACHE_HOME:-~/.cache}/velmoc/win-sdk-<hash of this recipe>; a ready one is
# left alone. Each package is built in a work folder of its own named by the hash of its own
# step, so changing one step rebuilds that package only (and installs the others again).
# Sources come through apt-get source with a private apt configuration: the system's apt set-up
# is read, never changed.
set -euo pipefail
shopt -s inherit_errexit
here="$(cd "$(dirname "$0")" && pwd)"
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/velmoc"
jobs="$(nproc)"

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)

install_tools() {
  local packages=(g++-mingw-w64-x86-64-posix cmake ninja-build dpkg-dev perl python3 xz-utils curl
    qt6-base-dev-tools qt6-tools-dev-tools qt6-l10n-tools "${dev_packages[@]}")
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
}

# --- sources ------------------------------------------------------------------------------------

# A private apt configuration holding deb-src lines for the Debian mirror and suites this machine
# already uses (read from its sources), with lists and cache of its own.
apt_dir="$cache_root/win-sdk-apt"
apt_opts=()
setup_apt() {
  mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
  local list="$apt_dir/sources.list"
  : >"$list"
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    awk '$1 == "deb" && $0 ~ /debian/ { $1 = "deb-src"; print }' "$f" >>"$list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v RS='' '
      /URIs:/ && /debian/ {
        uris = ""; suites = ""; comps = ""; signed = ""
        n = split($0, lines, "\n")
        for (i = 1; i <= n; i++) {
          if (lines[i] ~ /^URIs:/) { sub(/^URIs:[ \t]*/, "", lines[i]); uris = lines[i] }
          if (lines[i] ~ /^Suites:/) { sub(/^Suites:[ \t]*/, "", lines[i]); suites = lines[i] }
          if (lines[i] ~ /^Components:/) { sub(/^Components:[ \t]*/, "", lines[i]); comps = lines[i] }
          if (lines[i] ~ /^Signed-By:/) { sub(/^Signed-By:[ \t]*/, "", lines[i]); signed = lines[i] }
        }
        ns = split(suites, s, " ")
        for (j = 1; j <= ns; j++) {
          opt = signed != "" ? "[signed-by=" signed "] " : ""
          print "deb-src " opt uris " " s[j] " " comps
        }
      }' "$f" >>"$list"
  done
  if [ ! -s "$list" ]; then
    echo "No Debian mirror found in /etc/apt/sources.list*; cannot fetch the sources." >&2
    exit 1
  fi
  apt_opts=(
    -o "Dir::Etc::SourceList=$list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
    -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
    -o "Dir::State::Status=/var/lib/dpkg/status"
    # apt's _apt sandbox user cannot read a private configuration's keyrings on every machine.
    -o APT::Sandbox::User=root
  )
  if [ ! -f "$apt_dir/updated" ] || [ "$list" -nt "$apt_dir/updated" ]; then
    apt-get "${apt_opts[@]}" update -qq
    touch "$apt_dir/updated"
  fi
}

# The version of a source package that the Linux build uses: that of its installed -dev package.
source_version() { dpkg-query -W -f='${source:Version}' "$1"; }

# When the mirror lacks one of a source package's files, apt-get source gives up. Each file that
# the mirror has is then fetched and checked against the checksum apt lists for it; without the
# Debian part, the upstream source is used as it is (the Debian patches are packaging only for
# the packages where this happens); without the upstream source, nothing can be built.
fetch_source_by_hand() {
  local pkg="$1" version="$2" dir="$3" uri name size hash orig="" have_debian=0
  while read -r uri name size hash; do
    uri="${uri//\'/}"
    if curl -fsS -o "$dir/$name" "$uri" 2>/dev/null &&
      echo "${hash#SHA256:}  $dir/$name" | sha256sum -c --quiet - >/dev/null; then
      case "$name" in
        *.orig.tar.*) orig="$name" ;;
        *.debian.tar.*) have_debian=1 ;;
      esac
    else
      rm -f "$dir/$name"
    fi
  done < <(apt-get "${apt_opts[@]}" source --print-uris "$pkg=$version" | grep "^'")
  if [ -z "$orig" ]; then
    echo "The mirror has no upstream source of $pkg $version; the SDK cannot be built here." >&2
    return 1
  fi
  if [ "$have_debian" -eq 1 ]; then
    (cd "$dir" && dpkg-source -x ./*.dsc >&2)
  else
    echo "The mirror has no Debian part of $pkg $version: building its upstream source." >&2
    mkdir -p "$dir/$pkg-upstream"
    tar -xf "$dir/$orig" -C "$dir/$pkg-upstream" --strip-components=1
  fi
}

# fetch_source PACKAGE DEV-PACKAGE: unpacks the Debian source package of the version the Linux
# build uses (patches applied) once into $src_root and prints its folder.
src_root="$cache_root/win-sdk-src"
fetch_source() {
  local pkg="$1" version
  version="$(source_version "$2")"
  local dir="$src_root/$pkg-$version"
  if [ ! -f "$dir/.unpacked" ]; then
    [ ${#apt_opts[@]} -eq 0 ] && setup_apt >&2
    rm -rf "$dir" && mkdir -p "$dir"
    if ! (cd "$dir" && apt-get "${apt_opts[@]}" source -qq "$pkg=$version" >&2); then
      fetch_source_by_hand "$pkg" "$version" "$dir" || return 1
    fi
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# --- the packages -------------------------------------------------------------------------------
# Each step configures a build tree $1 and builds it; the install goes to $sdk.

cmake_cross=(-G Ninja -DCMAKE_BUILD_TYPE=Release)

step_qtbase() {
  local src
  src="$(fetch_source qt6-base qt6-base-dev)"
  cmake -S "$src" -B "$1" "${cmake_cross[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$sdk/share/velmoc/mingw-w64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$sdk" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_tabletevent=OFF -DINPUT_opengl=desktop -DFEATURE_vulkan=OFF \
    -DFEATURE_openssl=OFF -DFEATURE_concurrent=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_md4c=OFF
  cmake --build "$1" --parallel "$jobs"
}

qt_module() {
  local src
  src="$(fetch_source "$2" "$3")"
  cmake -S "$src" -B "$1" "${cmake_cross[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$sdk/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DCMAKE_INSTALL_PREFIX="$sdk" -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
  cmake --build "$1" --parallel "$jobs"
}
step_qtwebsockets() { qt_module "$1" qt6-websockets qt6-websockets-dev; }
step_qthttpserver() { qt_module "$1" qt6-httpserver qt6-httpserver-dev; }

plain_cmake() {
  local build="$1" src
  src="$(fetch_source "$2" "$3")"
  shift 3
  cmake -S "$src" -B "$build" "${cmake_cross[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$sdk/share/velmoc/mingw-w64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$sdk" "$@"
  cmake --build "$build" --parallel "$jobs"
}
step_sdl2() {
  plain_cmake "$1" libsdl2 libsdl2-dev -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
}
step_sdl2_mixer() {
  plain_cmake "$1" libsdl2-mixer libsdl2-mixer-dev -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_DEPS_SHARED=OFF
}
step_qrencode() {
  plain_cmake "$1" qrencode libqrencode-dev -DBUILD_SHARED_LIBS=OFF -DWITH_TOOLS=OFF -DWITH_TESTS=OFF
}
step_zlib() {
  # The PNG writer of the board's pictures packs with zlib (Qt keeps its bundled copy to itself).
  # A static library built by a small project of its own: zlib's own wants a resource file that
  # Debian's source leaves out, and renames zconf.h in the source tree.
  local src
  src="$(fetch_source zlib zlib1g-dev)"
  [ -f "$src/zconf.h" ] || cp "$src/zconf.h.included" "$src/zconf.h"
  mkdir -p "$1/project"
  cat >"$1/project/CMakeLists.txt" <<EOF
cmake_minimum_required(VERSION 3.16)
project(zlib C)
file(GLOB sources "$src/*.c")
add_library(z STATIC \${sources})
target_include_directories(z PUBLIC "$src")
install(TARGETS z ARCHIVE DESTINATION lib)
install(FILES "$src/zlib.h" "$src/zconf.h" DESTINATION include)
EOF
  cmake -S "$1/project" -B "$1" "${cmake_cross[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$sdk/share/velmoc/mingw-w64.cmake" -DCMAKE_INSTALL_PREFIX="$sdk"
  cmake --build "$1" --parallel "$jobs"
}
step_googletest() {
  plain_cmake "$1" googletest libgtest-dev -DBUILD_SHARED_LIBS=OFF -Dgtest_force_shared_crt=ON
}

steps=(qtbase sdl2 sdl2_mixer zlib googletest qrencode qtwebsockets qthttpserver)

# Qt WebSockets and Qt HttpServer serve the live board only. Where the mirror has not their
# sources (seen: Debian's mirror serving only their .dsc), the SDK is finished without them and
# the program is built without the board server.
optional_steps=(qtwebsockets qthttpserver)
declare -A step_source=([qtwebsockets]="qt6-websockets qt6-websockets-dev"
  [qthttpserver]="qt6-httpserver qt6-httpserver-dev")
source_available() {
  local s="$1" optional
  for optional in "${optional_steps[@]}"; do
    if [ "$s" = "$optional" ]; then
      # shellcheck disable=SC2086
      (fetch_source ${step_source[$s]} >/dev/null 2>&1)
      return
    fi
  done
  return 0
}

# --- driver -------------------------------------------------------------------------------------

dev_packages=(qt6-base-dev qt6-websockets-dev qt6-httpserver-dev libsdl2-dev libsdl2-mixer-dev
  libqrencode-dev libgtest-dev)
# A step's hash covers its commands, the toolchain and the source versions it is built from.
step_hash() { { declare -f "step_$1" qt_module plain_cmake; echo "${cmake_cross[*]}";
  cat "$here/mingw-w64.cmake"; for p in "${dev_packages[@]}"; do source_version "$p"; done; } |
  sha256sum | cut -c1-16; }
recipe_hash() { { for s in "${steps[@]}"; do step_hash "$s"; done; } | sha256sum | cut -c1-16; }

sdk="${VELMOC_WIN_SDK:-$cache_root/win-sdk-$(recipe_hash)}"
# --ready: whether a finished SDK is there (its folder printed), building nothing.
if [ "${1:-}" = "--ready" ]; then
  [ -f "$sdk/.complete" ] && echo "$sdk"
  [ -f "$sdk/.complete" ]
  exit
fi
if [ -f "$sdk/.complete" ]; then
  echo "$sdk"
  exit 0
fi
if [ -n "${VELMOC_WIN_SDK:-}" ]; then
  echo "VELMOC_WIN_SDK=$VELMOC_WIN_SDK is not a finished SDK (no .complete in it)." >&2
  exit 1
fi

install_tools
started=$(date +%s)
mkdir -p "$sdk/share/velmoc"
cp "$here/mingw-w64.cmake" "$sdk/share/velmoc/mingw-w64.cmake"
export VELMOC_WIN_SDK_PREFIX="$sdk"
for s in "${steps[@]}"; do
  work="$cache_root/win-sdk-work/$s-$(step_hash "$s")"
  if [ ! -f "$work/.built" ] && ! source_available "$s"; then
    echo "== $s: the mirror has no source of it; the SDK goes without it" >&2
    touch "$sdk/.without-$s"
    continue
  fi
  if [ ! -f "$work/.built" ]; then
    echo "== $s: building in $work" >&2
    step_started=$(date +%s)
    "step_$s" "$work"
    touch "$work/.built"
    echo "== $s: built in $(($(date +%s) - step_started)) s" >&2
  fi
  if [ ! -f "$sdk/.installed-$s" ]; then
    cmake --install "$work" --prefix "$sdk" >/dev/null
    touch "$sdk/.installed-$s"
  fi
done
touch "$sdk/.complete"
echo "== SDK finished in $(($(date +%s) - started)) s" >&2
echo "$sdk"
