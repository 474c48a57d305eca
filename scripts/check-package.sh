#!/usr/bin/env bash
# The package as a fresh machine would get it: builds it (scripts/package.sh), runs lintian,
# appstreamcli and desktop-file-validate on it, unpacks it into a scratch root, and starts the
# program from the menu entry's command line under that root with --resources, which must find
# the help documents, the translation and every sound cue inside the root.
#
#   bash scripts/check-package.sh [BUILD]   BUILD: package that build tree instead (package.sh)
set -euo pipefail
cd "$(dirname "$0")/.."

deb=$(bash scripts/package.sh "$@" | tail -n 1)
echo "== Checking $deb"
# Errors fail; warnings are shown.
lintian --fail-on error --no-tag-display-limit "$deb"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"

desktop=$(ls "$root"/usr/share/applications/*.desktop)
desktop-file-validate "$desktop"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
for size in 48x48 128x128 256x256; do
  test -s "$root/usr/share/icons/hicolor/$size/apps/velmoc.png"
done
test -s "$root/usr/share/icons/hicolor/scalable/apps/velmoc.svg"

# The entry's command, looked up in the root's bin/ and games/ as the desktop would look it up
# in PATH.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
command=${exec_line%% *}
program=""
for dir in usr/bin usr/games; do
  if [ -x "$root/$dir/$command" ]; then program="$root/$dir/$command"; break; fi
done
if [ -z "$program" ]; then
  echo "The menu entry's command $command is not in the package." >&2
  exit 1
fi
report=$(QT_QPA_PLATFORM=offscreen HOME="$root/home" "$program" --resources) || {
  echo "$report"
  echo "The installed program misses some of its files." >&2
  exit 1
}
echo "$report"
# Everything from inside the root: nothing borrowed from the build tree or the machine.
if echo "$report" | grep -v -F ": $root/" | grep -q .; then
  echo "Some files were found outside the unpacked package." >&2
  exit 1
fi
echo "== The package installs and finds its files"
