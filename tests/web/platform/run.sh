#!/usr/bin/env bash
# Builds the browser's platform pieces with emcc into BUILD_DIR and runs them in headless chromium:
#   tests/web/platform/run.sh BUILD_DIR [--pouchdb BIN --brickshot BIN]
# The packaged emscripten cache serves these targets as it is (no ports), so nothing is fetched.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
shift
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
if [ ! -d "$here/../node_modules/playwright-core" ]; then
  npm ci --prefix "$here/.." --ignore-scripts --no-audit --no-fund --loglevel=error
fi
emcmake cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release > "$build.configure.log" 2>&1 ||
  { cat "$build.configure.log"; exit 1; }
cmake --build "$build" -j"${BRICKSHOT_JOBS:-4}" > "$build.build.log" 2>&1 || { tail -50 "$build.build.log"; exit 1; }
exec node "$here/run.mjs" "$build" "$@"
