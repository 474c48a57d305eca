#!/usr/bin/env bash
# The browser test as CTest runs it: installs Debian's chromium and Node when they are missing,
# the pinned puppeteer-core from package-lock.json when node_modules does not match it (nothing
# else is downloaded: PUPPETEER_SKIP_DOWNLOAD), then runs board-test.mjs.
#   run.sh PROGRAM SCREENSHOT-FOLDER
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

missing=()
[ -x /usr/bin/chromium ] || missing+=(chromium)
command -v node >/dev/null || missing+=(nodejs)
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# A Node from elsewhere may bring its own npm, with which Debian's npm package conflicts.
if ! command -v npm >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends npm
fi

export PUPPETEER_SKIP_DOWNLOAD=1
stamp="$here/node_modules/.velmoc-lock"
lock_sum="$(sha256sum "$here/package-lock.json" | cut -d' ' -f1)"
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$lock_sum" ]; then
  (cd "$here" && npm ci --no-audit --no-fund)
  echo "$lock_sum" >"$stamp"
fi

exec node "$here/board-test.mjs" "$@"
