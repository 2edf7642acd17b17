#!/usr/bin/env bash
# A first run with chests to open: every chest gives a kind not owned yet.
# chest_reveal.sh DATA_DIR PROGRAM
set -euo pipefail
"$2" prefs set Chests 3 --data-dir "$1" >/dev/null
