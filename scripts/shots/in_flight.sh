#!/usr/bin/env bash
# A game started at a higher level.
# in_flight.sh DATA_DIR PROGRAM
set -euo pipefail
"$2" prefs set CheckPoint 15 --data-dir "$1" >/dev/null
