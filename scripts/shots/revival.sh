#!/usr/bin/env bash
# A stored game with a row on the bottom line, with revival videos on offer.
# revival.sh DATA_DIR PROGRAM
set -euo pipefail
here=$(dirname "$0")
"$2" prefs set Json "$(cat "$here/losing_board.json")" --data-dir "$1" >/dev/null
"$2" prefs set HighScore 150 --data-dir "$1" >/dev/null
