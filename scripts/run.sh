#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
# The "release" preset of CMakePresets.json: build/, optimised, without tests.
build=build
cmake --preset release
cmake --build "$build" --parallel "$(nproc)"
program="$build/src/app/velmoc"
if [ ! -x "$program" ]; then
  echo "The program was not built: $program is missing." >&2
  exit 1
fi
exec "$program" "$@"
