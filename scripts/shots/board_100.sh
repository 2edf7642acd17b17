#!/usr/bin/env bash
# Prepares DATA_DIR for board_100.txt with PROGRAM: a stored board at level 100.
#   board_100.sh DATA_DIR PROGRAM
set -euo pipefail
"$2" prefs set Json "$(python3 "$(dirname "$0")/board_record.py" 100 --seed 100)" --data-dir "$1" >/dev/null
