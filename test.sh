#!/usr/bin/env bash
# Installs what the tests need, builds with warnings as errors, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
# The cloud tests' CouchDB-compatible server, pinned by its lock file. Its native add-ons are not
# built: the tests run it in memory.
if [ ! -x tests/cloud_server/node_modules/.bin/pouchdb-server ]; then
  npm ci --prefix tests/cloud_server --ignore-scripts --no-audit --no-fund --loglevel=error
fi
# The browser tests' driver for the installed chromium (it downloads no browser).
if [ ! -d tests/web/node_modules/playwright-core ]; then
  npm ci --prefix tests/web --ignore-scripts --no-audit --no-fund --loglevel=error
fi
# The same tree and options as ./run.sh: what it built for the game is not built again.
scripts/build.sh build -DBRICKSHOT_WERROR=ON
ctest --test-dir build --output-on-failure -j"${BRICKSHOT_JOBS:-$(nproc)}" --timeout 600
# The web page, built from the same sources, in headless chromium against the headless game
# (driven by the playwright-core installed above).
scripts/web.sh build
node tests/web/game/page_test.mjs build-web/site build/app/brickshot build-web/test
