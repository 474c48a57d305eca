#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything with clang's
# AddressSanitizer and UndefinedBehaviorSanitizer, fuzzes each reader for a short time, packages
# that build and checks the Debian package, then runs every test with CTest (the random-game
# round trip and the seed corpus of the fuzz harnesses included).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/check-format.sh
# The "test" preset of CMakePresets.json: build-test, Debug, sanitized, with the windows, built
# with clang (g++ builds the program everywhere else: scripts/run.sh, the package, Windows).
build=build-test
cmake --preset test
cmake --build "$build" --parallel "$(nproc)"

# Leaks of libraries the program only loads are theirs (tests/lsan.supp).
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# The readers of outside input under libFuzzer, in a clang build of their own (build-fuzz):
# the seed corpus and every kept crash once through, then each harness for a fixed time, as
# many side by side as there are processors.
fuzz_seconds="${VELMOC_FUZZ_SECONDS:-15}"
echo "== Fuzzing each harness for ${fuzz_seconds} s (VELMOC_FUZZ_SECONDS)"
bash scripts/fuzz.sh "$fuzz_seconds" rules replay settings request

# The Debian package as a fresh machine gets it: lintian, appstreamcli, desktop-file-validate,
# and the program run from its menu entry's command line inside an unpacked scratch root. The
# package is made of the sanitized build (configured for /usr as the package preset is): the
# same install rules and files as scripts/package.sh's optimised one, without compiling the
# program a second time. It is checked beside the last harness, which would leave a processor
# idle on a 2-processor machine; its report follows the harness's.
echo "== Packaging the sanitized build and checking the package, beside the last harness"
package_log="$build/check-package.log"
bash scripts/check-package.sh "$build" >"$package_log" 2>&1 &
package_check=$!
bash scripts/fuzz.sh "$fuzz_seconds" key
package_status=0
wait "$package_check" || package_status=$?
cat "$package_log"
if [ "$package_status" -ne 0 ]; then
  echo "The package check failed." >&2
  exit "$package_status"
fi

# CTest last, so that its summary closes the output.
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600
