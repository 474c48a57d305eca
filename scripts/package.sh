#!/usr/bin/env bash
# Builds the Debian package velmoc_<version>_<arch>.deb in the project's folder: the "package"
# preset of CMakePresets.json (build-package/, optimised, installed under /usr), then CPack.
# Install it with:  sudo apt install ./velmoc_*.deb
#
#   bash scripts/package.sh BUILD   packages the build tree BUILD as it stands instead (configured
#                                   for /usr and games/ as the preset is; the test run packages its
#                                   sanitized build this way to check the packaging) and leaves
#                                   the package there
set -euo pipefail
cd "$(dirname "$0")/.."

# The build's output goes to the error stream: the last line of the output stream is the
# package's file name (a path inside BUILD when one is given), for scripts that call this one.
bash scripts/install-deps.sh >&2
build="${1:-build-package}"
if [ $# -eq 0 ]; then
  cmake --preset package >&2
  cmake --build "$build" --parallel "$(nproc)" >&2
fi
rm -f "$build"/velmoc_*.deb
(cd "$build" && cpack -G DEB >&2)
package=$(ls "$build"/velmoc_*.deb)
if [ $# -gt 0 ]; then
  echo "$package"
  exit
fi
rm -f velmoc_*.deb
cp "$package" .
echo "$(basename "$package")"
