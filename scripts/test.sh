#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything with clang's
# AddressSanitizer and UndefinedBehaviorSanitizer, packages that build and checks the Debian
# package, fuzzes each reader for a short time, then runs every test with CTest (the random-game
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

# The Debian package as a fresh machine gets it: lintian, appstreamcli, desktop-file-validate,
# and the program run from its menu entry's command line inside an unpacked scratch root. The
# package is made of the sanitized build (configured for /usr as the package preset is): the
# same install rules and files as scripts/package.sh's optimised one, without compiling the
# program a second time.
echo "== Packaging the sanitized build and checking the package"
bash scripts/check-package.sh "$build"

# The readers of outside input under libFuzzer, in a clang build of their own (build-fuzz):
# the seed corpus and every kept crash once through, then each harness for a fixed time.
fuzz_seconds="${VELMOC_FUZZ_SECONDS:-15}"
echo "== Fuzzing each harness for ${fuzz_seconds} s (VELMOC_FUZZ_SECONDS)"
bash scripts/fuzz.sh "$fuzz_seconds"

# CTest last, so that its summary closes the output.
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" --timeout 600
