#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
build=build
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVELMOC_BUILD_UI=ON
cmake --build "$build" --parallel "$(nproc)"
program="$build/src/app/velmoc"
if [ ! -x "$program" ]; then
  echo "The program was not built: $program is missing." >&2
  exit 1
fi
exec "$program" "$@"
