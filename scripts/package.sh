#!/usr/bin/env bash
# Builds the Debian package velmoc_<version>_<arch>.deb in the project's folder: the "package"
# preset of CMakePresets.json (build-package/, optimised, installed under /usr), then CPack.
# Install it with:  sudo apt install ./velmoc_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
build=build-package
cmake --preset package
cmake --build "$build" --parallel "$(nproc)"
rm -f "$build"/velmoc_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
package=$(ls "$build"/velmoc_*.deb)
rm -f velmoc_*.deb
cp "$package" .
echo "$(basename "$package")"
