#!/usr/bin/env bash
# Tests the Windows program under Wine on a virtual display:
#   1. the engine's, the files' and the settings' test programs built for Windows (code page 932
#      tables, replay files and game logs byte for byte, AtomicFile with its faults);
#   2. velmoc.exe from the zip plays a scripted game by keys and is then told that the session
#      ends (WM_QUERYENDSESSION, WM_ENDSESSION, as a logoff does): it ends by itself without a
#      question, keeping the game; its autosave (the replay file the program keeps) and the log,
#      CSV and JSON that `velmoc.exe --export` makes of it equal, byte for byte, those of the
#      Linux program for the same keys;
#   3. the installer, silent (/S), into a fresh Wine prefix: the installed program starts, the
#      uninstaller leaves nothing of it but the user's settings and autosave.
# Wine is not Windows: start-up times are recorded, never tuned to.
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/../.."
root=$PWD
build=build-win
title="Velmo色"

bash scripts/install-deps.sh wine wine64 xvfb xauth xdotool unzip

bash scripts/windows/build.sh --tests
sdk="$(bash scripts/windows/build-sdk.sh | tail -n 1)"
version=$(sed -n 's/^project(Velmoc VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip="$root/$build/velmoc-$version-win64.zip"
setup="$root/$build/velmoc-$version-win64-setup.exe"

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true
  WINEPREFIX="$work/install-prefix" wineserver -k 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

new_prefix() {
  local started
  started=$(date +%s.%N)
  WINEPREFIX="$1" wineboot -i >/dev/null 2>&1
  WINEPREFIX="$1" wineserver -w
  echo "   (wineboot -i: $(awk -v a="$(date +%s.%N)" -v b="$started" 'BEGIN { printf "%.1f", a - b }') s)"
}

echo "== Wine prefix"
export WINEPREFIX="$work/prefix"
new_prefix "$WINEPREFIX"

# --- 1. the test programs ------------------------------------------------------------------------
echo "== The engine's, the files' and the settings' tests under Wine"
# The compiler's runtime DLLs and the SDK's, found by the test programs through WINEPATH.
export WINEPATH="Z:/usr/lib/gcc/x86_64-w64-mingw32/12-posix;Z:/usr/x86_64-w64-mingw32/lib;Z:$sdk/bin"
for t in game/game_tests files/files_tests settings/settings_tests; do
  if ! wine "$build/tests/$t.exe" --gtest_brief=1 >"$work/$(basename "$t").log" 2>&1; then
    fail "$t"
    grep -E '^\[  FAILED|Failure|error' "$work/$(basename "$t").log" | head -30
  fi
  tail -n 2 "$work/$(basename "$t").log" | sed 's/^/   /'
done
unset WINEPATH

# --- 2. the program from the zip -----------------------------------------------------------------
echo "== velmoc.exe from the zip against the Linux program"
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
sleep 1

# The Linux program of the same sources (the release build, brought up to date), or one given.
linux="${VELMOC_LINUX_PROGRAM:-}"
if [ -z "$linux" ]; then
  cmake --preset release >/dev/null
  cmake --build build --parallel "$(nproc)" --target velmoc >/dev/null
  linux="$root/build/src/app/velmoc"
fi

# A game by keys: questions answered right with a panel, a wrong answer, throughs, an undo and
# a redo, a line break in nothing.
keys=(1 1 3 Return 2 0 7 Return 2 asterisk minus 3 1 9 Return minus 4 2 5 Return u 4 2 5 Return
  1 0 1 Return)
# play WINDOW-SEARCH-PID: sends the keys to the program's window once it is up.
play() {
  local window="" started="$1" i
  for i in $(seq 1 300); do
    window=$(xdotool search --name "^$title\$" 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || return 1
  echo "   window after $(awk -v a="$(date +%s.%N)" -v b="$started" 'BEGIN { printf "%.1f", a - b }') s"
  sleep 1
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  for key in "${keys[@]}"; do
    xdotool key --window "$window" --clearmodifiers "$key"
    sleep 0.15
  done
  sleep 2
}

# The Linux program, in folders of its own.
mkdir -p "$work/linux/data" "$work/linux/config" "$work/linux/out" "$work/windows/out"
started=$(date +%s.%N)
XDG_DATA_HOME="$work/linux/data" XDG_CONFIG_HOME="$work/linux/config" HOME="$work/linux" \
  QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy "$linux" >/dev/null 2>&1 &
linux_pid=$!
echo "   Linux program:"
play "$started" || fail "the Linux program's window did not appear"
kill -TERM "$linux_pid" && wait "$linux_pid" || true
linux_autosave="$work/linux/data/velmoc/autosave.vrp"

# The Windows program, unpacked from the zip, left at the session's end.
unzip -q "$zip" -d "$work/windows"
appdata="$WINEPREFIX/drive_c/users/$(whoami)/AppData/Roaming/Velmoc"
started=$(date +%s.%N)
wine "$work/windows/velmoc/velmoc.exe" >/dev/null 2>&1 &
windows_pid=$!
echo "   Windows program:"
play "$started" || fail "the Windows program's window did not appear"
ended=$(date +%s.%N)
wine "$build/tests/windows/end_session.exe" | sed 's/^/   /' || fail "the session's end was refused"
# It ends by itself: a question (the exit's) would hold it. 30 s bound a hang.
for _ in $(seq 1 300); do
  kill -0 "$windows_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$windows_pid" 2>/dev/null; then
  fail "velmoc.exe did not end at the session's end"
  xdotool search --name "終了" >/dev/null 2>&1 && echo "   (the exit question is up)"
  wineserver -k || true
else
  wait "$windows_pid" || fail "velmoc.exe ended at the session's end with status $?"
  echo "   ended $(awk -v a="$(date +%s.%N)" -v b="$ended" 'BEGIN { printf "%.1f", a - b }') s after the session's end"
fi
wineserver -k || true
# Kept as for a stop from outside: the run's mark stays, no confirmed exit made last-game.vrp.
[ -f "$appdata/running" ] || fail "the run's mark is gone: the program did not leave keeping the game"
[ -f "$appdata/last-game.vrp" ] && fail "last-game.vrp: the program took the confirmed exit"
windows_autosave="$appdata/autosave.vrp"

if [ -f "$linux_autosave" ] && [ -f "$windows_autosave" ]; then
  cmp "$linux_autosave" "$windows_autosave" || fail "the autosaves differ"
  cp "$windows_autosave" "$work/windows/game.vrp"
  "$linux" --export "$linux_autosave" --log "$work/linux/out/game.log" \
    --csv "$work/linux/out/game.csv" --json "$work/linux/out/game.json"
  (cd "$work/windows" && wine velmoc/velmoc.exe --export game.vrp --log out/game.log \
    --csv out/game.csv --json out/game.json) || fail "velmoc.exe --export"
  for f in game.log game.csv game.json; do
    cmp "$work/linux/out/$f" "$work/windows/out/$f" || fail "$f differs"
  done
  echo "   autosave $(wc -c <"$linux_autosave") bytes; log, CSV and JSON compared"
else
  fail "an autosave is missing (Linux: $linux_autosave, Windows: $windows_autosave)"
fi

# --- 3. the installer --------------------------------------------------------------------------
echo "== The installer in a fresh prefix"
export WINEPREFIX="$work/install-prefix"
new_prefix "$WINEPREFIX"
user_dir="$WINEPREFIX/drive_c/users/$(whoami)"
installed="$user_dir/AppData/Local/Programs/Velmoc"
wine "$setup" /S
wineserver -w
[ -f "$installed/velmoc.exe" ] || fail "nothing installed in $installed"
find "$user_dir" -name "$title.lnk" | grep -q . || fail "no Start-menu entry"
wine reg query 'HKCU\Software\Classes\.vrp' 2>/dev/null | grep -q Velmoc.Replay ||
  fail ".vrp is not the program's"
started=$(date +%s.%N)
wine "$installed/velmoc.exe" >/dev/null 2>&1 &
keys=(1 1 3 Return)
echo "   installed program:"
play "$started" || fail "the installed program's window did not appear"
wineserver -k || true
# The user's own files, which the uninstaller keeps.
printf '[velmoc]\r\n' >"$installed/velmoc.ini"
[ -f "$user_dir/AppData/Roaming/Velmoc/autosave.vrp" ] || fail "the installed program kept no autosave"
# Run in place (_?=), the uninstaller cannot remove itself; run as the Start menu runs it, it
# does, from a copy in the temporary folder.
wine "$installed/uninstall.exe" /S _?="$(winepath -w "$installed")"
wineserver -w
left=$(cd "$installed" && find . -type f ! -name uninstall.exe | sort | tr '\n' ' ')
[ "$left" = "./velmoc.ini " ] || fail "left after uninstalling: $left"
find "$user_dir" -name "$title.lnk" | grep -q . && fail "the Start-menu entry is left"
wine reg query 'HKCU\Software\Classes\Velmoc.Replay' >/dev/null 2>&1 && fail "the file type is left"
[ -f "$user_dir/AppData/Roaming/Velmoc/autosave.vrp" ] || fail "the autosave went with the program"

if [ "$failures" -gt 0 ]; then
  echo "== Windows tests: $failures failed"
  exit 1
fi
echo "== Windows tests passed"
