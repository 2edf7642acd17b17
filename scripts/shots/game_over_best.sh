#!/usr/bin/env bash
# A stored game at level 109 with a row on the bottom line, a best of 40, and no revival video,
# so the next turn ends the game with a new best.
# game_over_best.sh DATA_DIR PROGRAM
set -euo pipefail
here=$(dirname "$0")
"$2" prefs set Json "$(cat "$here/losing_board.json")" --data-dir "$1" >/dev/null
"$2" prefs set HighScore 40 --data-dir "$1" >/dev/null
echo "ads-rewarded-available = 0" > "$1/settings.txt"
