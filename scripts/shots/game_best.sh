#!/usr/bin/env bash
# A three-digit best level for the top bar.
# game_best.sh DATA_DIR PROGRAM
set -euo pipefail
"$2" prefs set HighScore 110 --data-dir "$1" >/dev/null
