#!/usr/bin/env bash
# Collects every text that the interface shows from src/ into translations/velmoc_en.ts:
# new texts come in unfinished, texts no longer in the sources are dropped, finished
# translations stay. Then translate the unfinished ones (Qt Linguist, `linguist`, or any editor:
# write the English into <translation> and remove type="unfinished") and commit the file; the
# test "Translations" fails while a text has no finished translation.
#   scripts/update-translations.sh          update the file
#   scripts/update-translations.sh --check  only tell whether it is complete (exit status 1 if not)
set -euo pipefail
cd "$(dirname "$0")/.."

lupdate="${LUPDATE:-/usr/lib/qt6/bin/lupdate}"
if [ ! -x "$lupdate" ]; then
  echo "lupdate is missing: install qt6-l10n-tools (bash scripts/install-deps.sh)" >&2
  exit 1
fi
ts=translations/velmoc_en.ts
# No source locations in the file: line numbers would change it at every edit elsewhere; texts
# gone from the sources are dropped.
"$lupdate" -silent -no-obsolete -locations none -source-language ja_JP -target-language en_US \
  -extensions cpp,h src -ts "$ts"

unfinished=$(grep -c 'type="unfinished"' "$ts" || true)
if [ "$unfinished" -gt 0 ]; then
  echo "$ts: $unfinished text(s) still need an English translation"
  [ "${1:-}" = "--check" ] && exit 1
fi
exit 0
