#!/usr/bin/env bash
# Installs what the tests need, builds with warnings as errors, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh build -DBRICKSHOT_WERROR=ON
ctest --test-dir build --output-on-failure -j"$(nproc)" --timeout 600
