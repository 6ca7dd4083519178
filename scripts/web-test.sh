#!/usr/bin/env bash
# The browser test: builds the web target (the libraries once per build tree), checks under node that
# exceptions still unwind where the game catches them, serves the site on 127.0.0.1 and plays it in
# Debian's headless Chromium through puppeteer-core (from npm, pinned by tests/web/package-lock.json).
# web-test.sh HOST_BUILD_TREE
set -euo pipefail
cd "$(dirname "$0")/.."
HOST=${1:-build/ci}
BINGO_HOST_BUILD="$HOST" BINGO_ASSETS_READY=1 bash scripts/web.sh --build
if [ ! -d tests/web/node_modules/puppeteer-core ]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
node build/web/web/unwind_check.js
mkdir -p build/web/test
node tests/web/web_test.mjs build/web/site build/web/test
