#!/usr/bin/env bash
# Prepares DATA_DIR for board_15.txt with PROGRAM: a stored board at level 15.
#   board_15.sh DATA_DIR PROGRAM
set -euo pipefail
"$2" prefs set Json "$(python3 "$(dirname "$0")/board_record.py" 15 --seed 15)" --data-dir "$1" >/dev/null
