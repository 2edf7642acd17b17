#!/usr/bin/env bash
# chest_opening.sh DATA_DIR PROGRAM
set -euo pipefail
"$2" prefs set Chests 3 --data-dir "$1" >/dev/null
