#!/usr/bin/env bash
# buy_prompt.sh DATA_DIR PROGRAM
set -euo pipefail
"$2" prefs set Chests 0 --data-dir "$1" >/dev/null
