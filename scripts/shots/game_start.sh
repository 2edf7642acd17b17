#!/usr/bin/env bash
# game_start.sh DATA_DIR PROGRAM
set -euo pipefail
"$2" prefs set HighScore 20 --data-dir "$1" >/dev/null
