#!/usr/bin/env bash
# Builds the optimised benchmarks and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
build=build-bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DVELMOC_BUILD_UI=OFF -DVELMOC_BUILD_BENCHMARKS=ON
cmake --build "$build" --parallel "$(nproc)" --target velmoc_bench
"$build/bench/velmoc_bench" "$@"

# The audience screen's painter, in a build with Qt.
render=build-bench-render
cmake -S . -B "$render" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DVELMOC_BUILD_UI=ON -DVELMOC_BUILD_BENCHMARKS=ON
cmake --build "$render" --parallel "$(nproc)" --target velmoc_render_bench
QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$render/bench/velmoc_render_bench" "$@"
