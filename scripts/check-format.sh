#!/usr/bin/env bash
# Checks that every C++ file follows .clang-format; names the files that do not.
#   scripts/check-format.sh          check (what the test run does)
#   scripts/check-format.sh --fix    reformat them in place
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' \
                                      'bench/*.h' 'bench/*.cpp' 'fuzz/*.h' 'fuzz/*.cpp')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
report=$(mktemp)
trap 'rm -f "$report"' EXIT
if ! clang-format --dry-run -Werror "${files[@]}" 2>"$report"; then
  grep -o '^[^:]*\.\(h\|cpp\)' "$report" | sort -u | sed 's/^/  not formatted: /' >&2
  echo "Formatting differs from .clang-format: bash scripts/check-format.sh --fix" >&2
  exit 1
fi
echo "== Formatting: ${#files[@]} files follow .clang-format"
