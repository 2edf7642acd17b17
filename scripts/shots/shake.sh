#!/usr/bin/env bash
# Prepares DATA_DIR for shake.txt with PROGRAM: a full board of one-life bricks and 40 balls.
#   shake.sh DATA_DIR PROGRAM
set -euo pipefail
"$2" prefs set Json "$(python3 "$(dirname "$0")/board_record.py" 40 --rows 7 --life 1 --balls 40 --seed 7)" --data-dir "$1" >/dev/null
