#!/usr/bin/env bash
# Prepares DATA_DIR for board_600.txt with PROGRAM: a stored board at level 600.
#   board_600.sh DATA_DIR PROGRAM
set -euo pipefail
"$2" prefs set Json "$(python3 "$(dirname "$0")/board_record.py" 600 --seed 600)" --data-dir "$1" >/dev/null
