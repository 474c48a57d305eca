#!/usr/bin/env bash
# Builds the Debian package velmoc_<version>_<arch>.deb in the project's folder: the "package"
# preset of CMakePresets.json (build-package/, optimised, installed under /usr), then CPack.
# Install it with:  sudo apt install ./velmoc_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

# The build's output goes to the error stream: the last line of the output stream is the
# package's file name, for scripts that call this one.
bash scripts/install-deps.sh >&2
build=build-package
cmake --preset package >&2
cmake --build "$build" --parallel "$(nproc)" >&2
rm -f "$build"/velmoc_*.deb
(cd "$build" && cpack -G DEB >&2)
package=$(ls "$build"/velmoc_*.deb)
rm -f velmoc_*.deb
cp "$package" .
echo "$(basename "$package")"
