#!/usr/bin/env bash
# The browser end-to-end test (tests/web/e2e.mjs) on the web preset's page, in Debian's chromium
# driven headless by playwright-core (pinned in tests/web/package-lock.json, installed here with
# `npm ci`).
#
#   tools/web-test.sh [PAGE_DIR]     (default: build/web/src/web/page, built first)
#
# Writes the measures (first frame, frame times) to build/web/web-e2e.json.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
page="${1:-}"
if [ -z "$page" ]; then
  jobs="${SALVAGE_JOBS:-$(nproc)}"
  (
    cd "$root"
    export NODE_PATH=/usr/share/nodejs
    emcmake cmake --preset web --log-level=WARNING
    cmake --build --preset web --parallel "$jobs" --target salvage-isles-web
  )
  page="$root/build/web/src/web/page"
fi
page="$(cd "$page" && pwd)"
if ! command -v npm >/dev/null 2>&1; then
  echo "web-test: npm not found (it comes with Node.js; tools/install-deps.sh web installs nodejs)" >&2
  exit 1
fi
if [ ! -x /usr/bin/chromium ] && [ -z "${SALVAGE_CHROMIUM:-}" ]; then
  echo "web-test: /usr/bin/chromium not found: run tools/install-deps.sh web" >&2
  exit 1
fi

cd "$root/tests/web"
# Installs exactly what the lock file names; again only when the lock changed.
if [ ! -f node_modules/.package-lock.json ] || ! cmp -s package-lock.json node_modules/.salvage-lock; then
  npm ci --no-audit --no-fund --loglevel=error
  cp package-lock.json node_modules/.salvage-lock
fi
mkdir -p "$root/build/web"
node e2e.mjs "$page" --report "$root/build/web/web-e2e.json"
