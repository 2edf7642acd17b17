#!/usr/bin/env bash
# Builds and starts the game. Without a display it says so and plays the headless demo.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh build
exec build/app/brickshot "$@"
