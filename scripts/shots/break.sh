#!/usr/bin/env bash
# Prepares DATA_DIR for break.txt with PROGRAM: a low board of one-life bricks and one ball.
#   break.sh DATA_DIR PROGRAM
set -euo pipefail
"$2" prefs set Json "$(python3 "$(dirname "$0")/board_record.py" 5 --rows 7 --life 1 --balls 1 --seed 3)" --data-dir "$1" >/dev/null
