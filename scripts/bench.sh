#!/usr/bin/env bash
# Builds the optimised benchmarks and runs them: the engine and the autosave, then, on a virtual
# X display of their own, the program's start against a plain Qt window, a key to the painted
# window, the processor time of an idle window, a buzzer to the painted window, the audience
# screen's painter and the export. The group "live" runs the key benchmark with 200 live board
# clients connected: a key to the painted window and a key to the live clients, once with the
# clients' process standing in for other devices (only idle processor time, on the last core)
# and once as the program's equal on this machine (not part of "all"). The group "hostile" runs
# the real program under a hostile client on 127.0.0.2: its memory under a ping flood, the
# operator pad's keys while one peer holds request slots or floods pings (not part of "all").
#   scripts/bench.sh                      all of them
#   scripts/bench.sh engine|start|keys|live|hostile|buzz|render|export   one group; further arguments go
#                                                           to Google Benchmark
set -euo pipefail
cd "$(dirname "$0")/.."

group=${1:-all}
[ $# -gt 0 ] && shift

bash scripts/install-deps.sh
build=build-bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DVELMOC_BUILD_UI=ON -DVELMOC_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)" \
  --target velmoc_bench velmoc_ui_bench velmoc_start_bench velmoc_plain_window velmoc \
  velmoc_render_bench velmoc_export_bench velmoc_buzz_bench velmoc_live_audience velmoc_hostile_load

on_display() { xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; }
case "$group" in
  engine) "$build/bench/velmoc_bench" "$@" ;;
  start) on_display "$build/bench/velmoc_start_bench" "$@" ;;
  keys) on_display "$build/bench/velmoc_ui_bench" "$@" ;;
  live)
    for where in elsewhere here; do
      echo "== 200 live clients, the audience $where"
      VELMOC_BENCH_AUDIENCE=$where VELMOC_BENCH_LIVE_CLIENTS=200 on_display \
        "$build/bench/velmoc_ui_bench" --benchmark_filter='BM_KeyToPaint|BM_KeyToLiveClients' "$@"
    done
    ;;
  hostile) "$build/bench/velmoc_hostile_load" "$build/src/app/velmoc" ;;
  buzz) on_display "$build/bench/velmoc_buzz_bench" "$@" ;;
  render) QT_QPA_PLATFORM=offscreen "$build/bench/velmoc_render_bench" "$@" ;;
  export) "$build/bench/velmoc_export_bench" "$@" ;;
  all)
    "$build/bench/velmoc_bench" "$@"
    on_display "$build/bench/velmoc_start_bench" "$@"
    on_display "$build/bench/velmoc_ui_bench" "$@"
    on_display "$build/bench/velmoc_buzz_bench" "$@"
    QT_QPA_PLATFORM=offscreen "$build/bench/velmoc_render_bench" "$@"
    "$build/bench/velmoc_export_bench" "$@"
    ;;
  *) echo "bench.sh: no group named '$group' (engine, start, keys, live, hostile, buzz, render, export)" >&2; exit 2 ;;
esac
