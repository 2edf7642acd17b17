#!/usr/bin/env bash
# Builds the game alone (no test or benchmark) and starts it. Without a display it says so and
# plays the headless demo.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
# The same tree and the same options as ./test.sh, so neither rebuilds what the other built.
scripts/build.sh build -DBRICKSHOT_WERROR=ON --target brickshot
exec build/app/brickshot "$@"
