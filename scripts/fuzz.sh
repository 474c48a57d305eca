#!/usr/bin/env bash
# Builds the libFuzzer harnesses with clang (AddressSanitizer, UndefinedBehaviorSanitizer),
# replays the seed corpus and the kept crashes, then fuzzes each harness for SECONDS, as many
# side by side as there are processors.
#   scripts/fuzz.sh SECONDS [HARNESS ...] [-- LIBFUZZER-OPTION ...]
#   scripts/fuzz.sh 15                         what the test run does
#   scripts/fuzz.sh 0 replay -- -runs=10000000 a campaign of ten million inputs
# Harnesses: rules, replay, settings, request, key. New inputs collect in build-fuzz/corpus/HARNESS (kept
# between runs); a crash is saved in build-fuzz/artifacts/HARNESS/ and fails the script. Keep
# a fixed crash as fuzz/regressions/HARNESS/NAME so every test run replays it.
# VELMOC_FUZZ_BUILD names another build folder, for a long campaign beside the short runs.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
  sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi
seconds=$1
shift
harnesses=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  harnesses+=("$1")
  shift
done
[ $# -gt 0 ] && shift
extra=("$@")
[ ${#harnesses[@]} -eq 0 ] && harnesses=(rules replay settings request key)
for h in "${harnesses[@]}"; do
  case "$h" in
    rules | replay | settings | request | key) ;;
    *) echo "fuzz.sh: no harness named '$h' (rules, replay, settings, request, key)" >&2; exit 2 ;;
  esac
done

# Longest input each harness is given: a rule string and its hand, a game of a few hundred
# questions, a settings file, a request at its ceiling, a key body.
declare -A max_len=([rules]=256 [replay]=32768 [settings]=1024 [request]=12288 [key]=256)

bash scripts/install-deps.sh
build=${VELMOC_FUZZ_BUILD:-build-fuzz}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVELMOC_FUZZ=ON -DVELMOC_BUILD_UI=OFF -DBUILD_TESTING=ON >/dev/null
targets=()
for h in "${harnesses[@]}"; do targets+=("fuzz_$h"); done
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}"

echo "== fuzz: seed corpus and kept crashes, once through"
ctest --test-dir "$build" --output-on-failure -R "^fuzz_($(IFS='|'; echo "${harnesses[*]}"))_"

# The harnesses run side by side, as many at a time as there are processors: each is one
# process on one processor, so each still gets its whole time.
run_harness() {
  local h="$1" work="$build/corpus/$1" artifacts="$build/artifacts/$1/" log="$build/fuzz-$1.log"
  mkdir -p "$work" "$artifacts"
  local dict=()
  [ -f "fuzz/dict/$h.dict" ] && dict=(-dict="fuzz/dict/$h.dict")
  local status=0
  "$build/fuzz/fuzz_$h" -max_total_time="$seconds" -max_len="${max_len[$h]}" \
    -print_final_stats=1 -artifact_prefix="$artifacts" "${dict[@]}" "${extra[@]}" \
    "$work" "fuzz/corpus/$h" >"$log" 2>&1 || status=$?
  echo "$status" >"$build/fuzz-$h.status"
}
echo "== fuzz: ${harnesses[*]} for ${seconds}s each, $(nproc) at a time ${extra[*]:-}"
running=0
for h in "${harnesses[@]}"; do
  run_harness "$h" &
  running=$((running + 1))
  if [ "$running" -ge "$(nproc)" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

failed=()
summary=()
for h in "${harnesses[@]}"; do
  log="$build/fuzz-$h.log"
  status=$(cat "$build/fuzz-$h.status")
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  corpus=$(find "$build/corpus/$h" -type f | wc -l)
  if [ "$status" -ne 0 ]; then
    failed+=("$h")
    summary+=("$h: FAILED after ${runs:-?} inputs, see $log")
    grep -E 'ERROR|check failed|SUMMARY|artifact|Test unit written' "$log" | head -20 || true
  else
    summary+=("$h: ${runs:-?} inputs, ${speed:-?}/s, no crash; corpus $corpus inputs")
  fi
done

echo "== fuzz summary"
printf '   %s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: crashes in: ${failed[*]} (inputs in $build/artifacts/)"
  exit 1
fi
