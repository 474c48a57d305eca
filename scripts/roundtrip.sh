#!/usr/bin/env bash
# The round-trip proof at full size: plays GAMES random legal games (10,000 unless given)
# through the engine, on several boards and rules, and checks that each one's autosave and
# replay file load back as the same game, write the same bytes again and play on alike.
# Built with AddressSanitizer and UndefinedBehaviorSanitizer, optimised.
#   scripts/roundtrip.sh [GAMES]
set -euo pipefail
cd "$(dirname "$0")/.."

games=${1:-10000}
if ! [[ "$games" =~ ^[1-9][0-9]*$ ]]; then
  sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'
  exit 2
fi

bash scripts/install-deps.sh
build=build-roundtrip
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMOC_SANITIZE=ON \
  -DBUILD_TESTING=ON -DVELMOC_BUILD_UI=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target files_tests
VELMOC_ROUNDTRIP_GAMES="$games" "$build/tests/files/files_tests" \
  --gtest_filter='RandomGameRoundTrip.*' --gtest_brief=1
